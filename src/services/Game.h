#pragma once

#include "engine/app/Options.h"
#include "engine/core/Engine.h"

namespace vorrel {

// Every class of the game that scene files name, with the operations buttons bind.
void RegisterGame(engine::Registry& registry);
// What the game sets up before its first scene: the play screens' shared scene file and the
// load hooks of the services that live across screens. Throws StageTableError on a broken stage table.
void InstallGame(engine::Engine& engine, const engine::Options& options);
// The --autoplay bot: presses the swing buttons when arrows are in their zones.
void Autoplay(engine::Engine& engine, engine::FrameInput& input);

}  // namespace vorrel
