/*
 * Carries out the moves that buttons and screen controllers ask for. A move such as GoTitle or
 * GoGame settles on a layer name and ends in the private GoLayer, which starts the click, the
 * filter and a coroutine that loads the scene after a short wait. The result screen has its own
 * path through ShowResult, because an advert may come first, and the web pages open without a
 * change of scene.
 */
#include "navigation/CanvasBase.h"

#include "BuildSettings.h"
#include "effects/FilterObj.h"
#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "navigation/ScreenHistory.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float LEAVE_DELAY = 0.15f;
constexpr float CLEAR_DELAY = 0.01f;

std::string Https(const std::string& host, const std::string& path) {
    return "https://" + host + path;
}

}  // namespace

void CanvasBase::Awake() {
    _isPush = false;
}

void CanvasBase::FadeOut(engine::World& world) {
    if (auto* fade = world.Find<FilterObj>(Util::FILTER, engine::World::Lookup::Optional))
        fade->StartFilter();
}

void CanvasBase::GoLayer(const std::string& layerName) {
    GoLayer(layerName, true);
}

void CanvasBase::GoLayer(const std::string& layerName, bool isSound) {
    // The first move wins: a second click within the 0.15 seconds before the scene loads does
    // nothing, and only Awake clears the flag.
    if (_isPush) return;
    _isPush = true;
    if (isSound) PlaySound(GetEngine(), &AudioManager::SoundBtn);
    FadeOut(GetWorld());
    StartRoutine(GoLayerE(LEAVE_DELAY, layerName));
}

void CanvasBase::GoMenu(bool isSound) {
    GoLayer(Util::MENU_LAYER, isSound);
}

void CanvasBase::GoEdit(bool isSound) {
    if (Util::DEBUG_CLEAR == 1)
        GoLayer(Util::CLEAR_LAYER, true);
    else
        GoLayer(Util::EDIT_LAYER, isSound);
}

void CanvasBase::GoTitle() {
    Settings(GetEngine()).SetMenuPage(0);
    GoLayer(Util::TITLE_LAYER, true);
}

void CanvasBase::GoGame(int stageNo, bool isSound) {
    Settings settings(GetEngine());
    settings.SetMenuPage(0);
    // A first-time player sees how to play before any stage.
    if (!settings.HelpDone()) {
        // The help check precedes the range check, and isSound is dropped here because GoHelp asks
        // for the click itself.
        GoHelp(false);
        return;
    }
    // A stage number from a damaged store has no play screen; the stage select has every stage.
    if (stageNo < 1 || stageNo > Util::MAX_STAGE) {
        GetWorld().WriteLog("No stage " + std::to_string(stageNo) + " to start: going to the stage select");
        GoMenu(isSound);
        return;
    }
    GoLayer(Util::StageLayer(stageNo), isSound);
}

void CanvasBase::GoGame(int stageNo) {
    GoGame(stageNo, true);
}

void CanvasBase::GoGameFromResult(bool isSound) {
    GoGame(Settings(GetEngine()).StageSelect(), isSound);
}

void CanvasBase::GoHelp(bool isEdit) {
    Settings(GetEngine()).SetHelpSeen(isEdit);
    GoLayer(Util::HELP_LAYER, true);
}

void CanvasBase::GoFromHelp() {
    // Outside the settings path, GoGame tests HelpDone() once more, so stage 1 opens only when
    // that holds.
    if (Settings(GetEngine()).HelpFromSettings())
        GoEdit(true);
    else
        GoGame(1, true);
}

void CanvasBase::GoResult() {
    // The same steps as GoLayer, sharing its flag, but the coroutine ends in ShowResult rather
    // than a plain scene load.
    if (_isPush) return;
    _isPush = true;
    PlaySound(GetEngine(), &AudioManager::SoundBtn);
    FadeOut(GetWorld());
    StartRoutine(GoResultE(LEAVE_DELAY));
}

void CanvasBase::GoClear() {
    StartRoutine(GoLayerE(CLEAR_DELAY, Util::CLEAR_LAYER));
}

void CanvasBase::GoPolicy() {
    PlaySound(GetEngine(), &AudioManager::SoundBtn);
    // _isPush stays untouched: the scene remains loaded, and the player can still move on from it
    // afterwards.
    Invoke(&CanvasBase::GoPolicyE, LEAVE_DELAY);
}

void CanvasBase::GoStore() {
    PlaySound(GetEngine(), &AudioManager::SoundBtn);
    Invoke(&CanvasBase::GoStoreE, LEAVE_DELAY);
}

void CanvasBase::GoPolicyE() {
    GetEngine().OpenUrl(Https(build_settings::WEB_HOST, "/web/policy.html"));
}

void CanvasBase::GoStoreE() {
    engine::Engine& engine = GetEngine();
    // Every other platform, the desktop included, gets the App Store address.
    if (engine.GetPlatform() == engine::Platform::Android) {
        engine.OpenUrl(Https(build_settings::WEB_HOST, "/web/android.html"));
        return;
    }
    engine.OpenUrl(Https(build_settings::APP_STORE_HOST, std::string("/jp/developer/") +
                                                             build_settings::IOS_DEVELOPER + "/id" +
                                                             build_settings::IOS_DEVELOPER_ID));
}

// layerName is taken by value so that the coroutine owns its copy; a reference could point at a
// string already gone when the wait ends.
engine::Routine CanvasBase::GoLayerE(float delay, std::string layerName) {
    co_await engine::Wait{delay};
    GetWorld().LoadScene(layerName);
}

engine::Routine CanvasBase::GoResultE(float delay) {
    co_await engine::Wait{delay};
    if (ScreenHistory::Of(GetWorld()).Current().play)
        ShowResult(GetEngine());
    else
        GetWorld().WriteLog("No play screen to leave for the result");
}

void CanvasBase::ShowResult(engine::Engine& engine) {
    AdManager* ad = AdManager::Of(engine);
    const auto toResult = [&engine] { engine.GetWorld().LoadScene(Util::RESULT_LAYER); };
    // A shown interstitial opens over the game; the result screen loads under it.
    if (ad && ad->CanAd() && ad->ShowInterAd(toResult)) return;
    // Reached without an ad manager, when CanAd() refuses or when ShowInterAd returns false; on
    // true the load is left to the callback.
    toResult();
}

}  // namespace vorrel
