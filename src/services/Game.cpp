#include "services/Game.h"

#include <string>

#include "engine/app/Components.h"

namespace vorrel {

void RegisterGame(engine::Registry& registry) { engine::RegisterEngineComponents(registry); }

void InstallGame(engine::Engine& engine, const engine::Options&) {
    for (int stage = 1; stage <= 20; ++stage) engine.AddSceneAlias("Stage" + std::to_string(stage), "Stage");
}

void Autoplay(engine::Engine&, engine::FrameInput&) {}

}  // namespace vorrel
