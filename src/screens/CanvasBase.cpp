/*
 * Moves the game from one screen to the next and opens the web pages. Screen changes wait a short
 * delay in a routine and then load the scene by name, or let GameLayer choose in the case of the
 * result. The _isPush flag, cleared in Awake, ties GoLayer and GoResult together so that one press
 * is acted on, while the store carries the menu page and the help state over to later screens.
 */
#include "screens/CanvasBase.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "play/GameLayer.h"
#include "services/AudioManager.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float LEAVE_DELAY = 0.15f;
constexpr float CLEAR_DELAY = 0.01f;

void PlayClick() {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->SoundBtn();
}

std::string Https(const std::string& host, const std::string& path) {
    return "https://" + host + path;
}

}  // namespace

void CanvasBase::Awake() {
    _isPush = false;
}

void CanvasBase::GoLayer(const std::string& layerName) {
    GoLayer(layerName, true);
}

void CanvasBase::GoLayer(const std::string& layerName, bool isSound) {
    // The first press wins: later ones are dropped while the delay runs, so a double tap starts
    // one scene load, not two.
    if (_isPush) return;
    _isPush = true;
    if (isSound) PlayClick();
    StartRoutine(GoLayerE(LEAVE_DELAY, layerName));
}

void CanvasBase::GoMenu(bool isSound) {
    GoLayer("MenuLayer", isSound);
}

void CanvasBase::GoEdit(bool isSound) {
    // With this switch at 1 the way to the settings leads to the ending instead, with the click
    // whatever isSound says.
    if (Util::DEBUG_CLEAR == 1)
        GoLayer("ClearLayer", true);
    else
        GoLayer("EditLayer", isSound);
}

void CanvasBase::GoTitle() {
    GetEngine().GetStore().SetInt(Util::DB_MENU_PAGE, 0);
    GoLayer("TitleLayer", true);
}

void CanvasBase::GoGame(int stageNo, bool isSound) {
    engine::Store& store = GetEngine().GetStore();
    // Page 0 means no page chosen, so the stage select next opens on the page of the newest stage.
    store.SetInt(Util::DB_MENU_PAGE, 0);
    // A first-time player sees how to play before any stage.
    if (store.GetInt(Util::DB_HELP_DONE, 0) == 0) {
        // GoHelp sets DB_HELP_DONE, so this detour is not taken again while that value is kept.
        // GoFromHelp then starts stage 1, whatever stage was asked for here.
        GoHelp(false);
        return;
    }
    // A stage number from a damaged store has no play screen; the stage select has every stage.
    if (stageNo < 1 || stageNo > Util::MAX_STAGE) {
        GetEngine().WriteLog("No stage " + std::to_string(stageNo) + " to start: going to the stage select");
        GoMenu(isSound);
        return;
    }
    GoLayer("Stage" + std::to_string(stageNo), isSound);
}

void CanvasBase::GoGame(int stageNo) {
    GoGame(stageNo, true);
}

void CanvasBase::GoGameFromResult(bool isSound) {
    // With nothing stored this starts stage 1; GoGame deals with a number out of range.
    GoGame(GetEngine().GetStore().GetInt(Util::DB_STAGE_SELECT, 1), isSound);
}

void CanvasBase::GoHelp(bool isEdit) {
    engine::Store& store = GetEngine().GetStore();
    store.SetInt(Util::DB_HELP_FROM, isEdit ? 1 : 0);
    store.SetInt(Util::DB_HELP_DONE, 1);
    GoLayer("HelpLayer", true);
}

void CanvasBase::GoFromHelp() {
    if (GetEngine().GetStore().GetInt(Util::DB_HELP_FROM, 0) == 1)
        GoEdit(true);
    else
        GoGame(1, true);
}

void CanvasBase::GoResult() {
    if (_isPush) return;
    // Set here because this path bypasses GoLayer: the next screen is not known until GameLayer
    // decides, after the delay.
    _isPush = true;
    PlayClick();
    StartRoutine(GoResultE(LEAVE_DELAY));
}

void CanvasBase::GoClear() {
    StartRoutine(GoLayerE(CLEAR_DELAY, "ClearLayer"));
}

// Leaves _isPush alone, unlike GoLayer, since no scene is loaded and the screen's buttons must go
// on working.
void CanvasBase::GoPolicy() {
    PlayClick();
    Invoke(&CanvasBase::GoPolicyE, LEAVE_DELAY);
}

void CanvasBase::GoStore() {
    PlayClick();
    Invoke(&CanvasBase::GoStoreE, LEAVE_DELAY);
}

void CanvasBase::GoPolicyE() {
    GetEngine().OpenUrl(Https(build_settings::WEB_HOST, "/web/policy.html"));
}

void CanvasBase::GoStoreE() {
    engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() == engine::Platform::Android) {
        engine.OpenUrl(Https(build_settings::WEB_HOST, "/web/android.html"));
        return;
    }
    engine.OpenUrl(Https(build_settings::APP_STORE_HOST, std::string("/jp/developer/") +
                                                             build_settings::IOS_DEVELOPER + "/id" +
                                                             build_settings::IOS_DEVELOPER_ID));
}

// The name is taken by value because the routine resumes after its caller has returned; a
// reference to the caller's string could be dangling by then.
engine::Routine CanvasBase::GoLayerE(float delay, std::string layerName) {
    co_await engine::Wait{delay};
    GetEngine().LoadScene(layerName);
}

engine::Routine CanvasBase::GoResultE(float delay) {
    co_await engine::Wait{delay};
    // The play screen's controller decides between an interstitial and the result screen.
    engine::Object* camera = GetEngine().Find("GameCamera");
    if (GameLayer* gameLayer = camera ? camera->Get<GameLayer>() : nullptr)
        gameLayer->GoResult();
    else
        GetEngine().WriteLog("No play screen to leave for the result");
}

}  // namespace vorrel
