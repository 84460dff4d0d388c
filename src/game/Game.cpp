/*
 * Registers the game's components, builds the engine and connects the game's services to it. The
 * constructor's order matters: the registry and folders are filled before the engine takes them,
 * and the adverts, analytics, promotion and stage setup need the finished engine.
 */
#include "game/Game.h"

#include "effects/Register.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/HouseAds.h"
#include "engine/core/SceneFiles.h"
#include "engine/io/DataFolder.h"
#include "engine/sdk/FileAnalytics.h"
#include "navigation/Register.h"
#include "play/Register.h"
#include "play/StageTable.h"
#include "screens/Register.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/CrossPromotion.h"
#include "services/PlayRecord.h"
#include "services/Util.h"

namespace vorrel {

void RegisterGame(engine::Registry& registry) {
    engine::RegisterEngineComponents(registry);
    RegisterNavigation(registry);
    RegisterPlay(registry);
    RegisterScreens(registry);
    RegisterEffects(registry);
}

engine::Shortcuts GameShortcuts() {
    // The names are the ones a UiButton's shortcut field uses, which ties each arrow key to the
    // buttons carrying its name.
    return {{engine::KeyCode::Left, "left"}, {engine::KeyCode::Up, "up"}, {engine::KeyCode::Right, "right"}};
}

Game::Game(engine::Devices devices, const engine::Options& options, AnalyticsSetting analytics,
           engine::Content folders) {
    RegisterGame(registry_);
    // Only folders the caller left empty get a default; the platform, seed and shortcuts below
    // replace whatever was passed in.
    if (folders.assetDir.empty()) folders.assetDir = engine::DataFolder() + "/assets";
    if (folders.soundDir.empty()) folders.soundDir = engine::DataFolder() + "/sounds";  // made at build time
    devices.platform = options.platform;
    folders.seed = options.seed;
    folders.shortcuts = GameShortcuts();
    engine_ = std::make_unique<engine::Engine>(registry_, std::move(devices), std::move(folders));
    engine::Engine& engine = *engine_;

    engine::sdk::HouseLoad load = engine::sdk::HouseLoad::Load;
    engine::sdk::ParseHouseLoad(options.ads, load);
    ads_ = std::make_unique<engine::sdk::HouseAds>(engine, load);
    engine.UseAdNetwork(*ads_);
    // The file-backed service is made only when the caller brings none, so analytics_ stays null
    // otherwise and the line below must choose by the same test.
    if (!analytics.own)
        analytics_ = std::make_unique<engine::sdk::FileAnalytics>(analytics.path, engine.GetLog());
    engine.UseAnalytics(analytics.own ? *analytics.own : *analytics_);
    promotion_ = std::make_unique<CrossPromotion>(options.promoUrl);
    engine.GetWorld().Provide(*promotion_);
    engine.GetWorld().Keep(std::make_unique<PlayRecord>());

    // Stages count from 1 and MAX_STAGE is included; each stage's layer name is tied to the one
    // STAGE scene.
    for (int stage = 1; stage <= Util::MAX_STAGE; ++stage)
        engine.GetWorld().Files().AddSceneAlias(Util::StageLayer(stage), Util::STAGE);
    GameStageTable(engine);
    // A window wider than a tablet shows the game centred between these.
    engine.SetSidePictures(Util::SIDE_PANEL, Util::SIDE_PANEL_FAR);
    engine.AddLoadHook(&AudioManager::RuntimeTest);
    engine.AddLoadHook(&AdManager::RuntimeTest);
}

Game::~Game() = default;

}  // namespace vorrel
