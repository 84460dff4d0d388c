#pragma once

namespace engine {
class World;
}

namespace vorrel {

// What the player sees of a hit and of a cut. None of it changes the stage: the gauge's own bar,
// the arrows and the swordsman stay as the rules leave them.

// A hit: a red flash, a jolt of the camera, the gauge segment just lost flashing light (the lost
// share of the gauge went from `lossBefore` to `lossAfter`) and, while the stage goes on
// (`inPlay`), the swordsman flinching; a hit that misses the stage shows his miss pose at once.
void ShowHit(engine::World& world, float lossBefore, float lossAfter, bool inPlay);

// A cut: a slash along the blade's arc on the side swung (Player's BTN_LEFT, BTN_UP, BTN_RIGHT).
void ShowCut(engine::World& world, int btnSt);

}  // namespace vorrel
