#include "services/Game.h"

#include <string>

#include "effects/Register.h"
#include "engine/app/Components.h"
#include "play/Register.h"
#include "play/StageTable.h"
#include "screens/Register.h"
#include "services/Register.h"
#include "services/Util.h"

namespace vorrel {

void RegisterGame(engine::Registry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterPlay(registry);
    RegisterScreens(registry);
    RegisterEffects(registry);
    RegisterServices(registry);
}

void InstallGame(engine::Engine& engine, const engine::Options& options) {
    for (int stage = 1; stage <= Util::MAX_STAGE; ++stage)
        engine.AddSceneAlias("Stage" + std::to_string(stage), "Stage");
    // A broken stage table stops the game at launch, naming its file and line, not in the middle of a stage.
    GameStageTable();
    InstallServices(engine, options);
}

}  // namespace vorrel
