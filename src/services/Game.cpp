#include "services/Game.h"

#include <string>

#include "effects/Register.h"
#include "engine/app/Components.h"
#include "play/Register.h"
#include "screens/Register.h"
#include "services/Register.h"

namespace vorrel {

void RegisterGame(engine::Registry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterPlay(registry);
    RegisterScreens(registry);
    RegisterEffects(registry);
    RegisterServices(registry);
}

void InstallGame(engine::Engine& engine, const engine::Options& options) {
    for (int stage = 1; stage <= 20; ++stage) engine.AddSceneAlias("Stage" + std::to_string(stage), "Stage");
    InstallServices(engine, options);
}

}  // namespace vorrel
