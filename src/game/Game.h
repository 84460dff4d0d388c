#pragma once

#include <memory>
#include <string>

#include "engine/app/Devices.h"
#include "engine/app/Options.h"
#include "engine/core/Registry.h"
#include "engine/sdk/Analytics.h"

namespace engine {
class Engine;
}  // namespace engine
namespace engine::sdk {
class FileAnalytics;
class HouseAds;
}  // namespace engine::sdk

namespace vorrel {

class CrossPromotion;

// Every class of the game that scene files name, with the operations buttons bind, and the
// engine's own components.
void RegisterGame(engine::Registry& registry);

// The keys that press the swing buttons: the arrow keys.
engine::Shortcuts GameShortcuts();

// Where this build's analytics events go ("": traced only), or a service of the caller's own.
struct AnalyticsSetting {
    std::string path;
    engine::sdk::Analytics* own = nullptr;
};

// One run of the game, as the desktop program, the tests, the benchmarks and a phone shell set it
// up: the registry of the game's classes, the engine on the platform's services, this build's
// advert network and analytics, the screens' shared scene file, the stage table and the load hooks
// of the services that live across screens. Throws StageTableError on a broken stage table, at
// launch rather than in the middle of a stage.
class Game {
  public:
    // `devices` are the platform's; `folders` other asset or sound folders than the build's own (the
    // seed and the keys of `folders` are the game's to set); the command line decides the rest.
    Game(engine::Devices devices, const engine::Options& options, AnalyticsSetting analytics = {},
         engine::Content folders = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& GetEngine() { return *engine_; }
    engine::Registry& GetRegistry() { return registry_; }

  private:
    engine::Registry registry_;
    std::unique_ptr<engine::sdk::HouseAds> ads_;
    std::unique_ptr<engine::sdk::FileAnalytics> analytics_;
    std::unique_ptr<CrossPromotion> promotion_;
    // Last, so it goes first: its objects may still call on the services above as they go.
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace vorrel
