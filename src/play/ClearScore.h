#pragma once

namespace engine {
class World;
}

namespace vorrel {

struct PlayRecord;

// Under the clear banner: the stars the clear earned, its score, and the stage's best or "NEW BEST".
void ShowClearScore(engine::World& world, const PlayRecord& result);

}  // namespace vorrel
