#include "play/GameLayer.h"

#include <charconv>
#include <string>

#include "effects/MojiManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Haikei.h"
#include "play/Player.h"
#include "screens/CanvasBase.h"
#include "services/AudioManager.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float RESULT_DELAY = 1.4f;
constexpr float LEAVE_DELAY = 1.8f;
constexpr float FADE_TIME = 0.15f;

// "Stage7" gives 7; 0 when what is left after taking out "Stage" is not a decimal number.
int StageNoOf(std::string screenName) {
    static const std::string word = Util::STAGE;
    for (size_t at = screenName.find(word); at != std::string::npos; at = screenName.find(word))
        screenName.erase(at, word.size());
    int number = 0;
    const char* end = screenName.data() + screenName.size();
    const auto [stop, error] = std::from_chars(screenName.data(), end, number);
    if (screenName.empty() || error != std::errc() || stop != end) return 0;
    return number;
}

template <class T>
T* FindOn(engine::Engine& engine, const char* objectName) {
    engine::Object* object = engine.Find(objectName);
    return object ? object->Get<T>() : nullptr;
}

}  // namespace

void GameLayer::Awake() {
    LayerBase::Awake();
    _st = ST_PLAY;
    engine::Engine& engine = GetEngine();
    _stageNo = StageNoOf(engine.SceneName());
    if (_stageNo == 0) {
        // Only the screens Stage1 to Stage20 are meant to carry a stage; keep the last stage played.
        engine.WriteLog("Play screen \"" + engine.SceneName() + "\" names no stage");
        return;
    }
    engine.GetStore().SetInt(Util::DB_STAGE_SELECT, _stageNo);
}

void GameLayer::Start() {
    engine::Engine& engine = GetEngine();
    if (Util::DEBUG_AD_BLUE == 0)
        if (engine::Object* banner = engine.Find(Util::TEST_BANNER)) banner->SetActive(false);
    _playerObj = FindOn<Player>(engine, Util::PLAYER_OBJ);
    _haikei = FindOn<Haikei>(engine, Util::GAME_CANVAS);
    _haikei->SetStageNo(_stageNo);
    _mojiMiss = FindOn<MojiManager>(engine, Util::MOJI_MISS);
    _mojiMiss->HideMoji();
    _mojiClear = FindOn<MojiManager>(engine, Util::MOJI_CLEAR);
    _mojiClear->HideMoji();
    if (auto* backdrop = FindOn<engine::SpriteRenderer>(engine, Util::BACKDROP))
        backdrop->picture.name = Util::BackdropOf(_stageNo);
    if (_stageNo > 0) PlaySound(engine, &AudioManager::PlayMusic, _stageNo);
}

void GameLayer::Update() {
    const engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    // On a play screen the back key gives up the stage instead of quitting.
    if (engine.GetPlatform() == engine::Platform::Android && input.GetKeyDown(engine::KeyCode::Escape)) {
        GoResult();
        return;
    }
    if (Util::DEBUG_PC == 1) {
        if (input.GetKeyDown('d')) Btn1(true);
        if (input.GetKeyDown('f')) Btn2(true);
        if (input.GetKeyDown('j')) Btn3(true);
        if (input.GetKeyDown('k')) Btn4(true);
    }
}

void GameLayer::FadeOut() {
    CanvasBase::FadeOut(GetEngine());
}

bool GameLayer::InPlay() const {
    return _st != ST_MISS && _st != ST_CLEAR && !GetEngine().Paused();
}

void GameLayer::Btn1(bool isPush) {
    if (isPush && InPlay()) _playerObj->BtnLeft();
}

void GameLayer::Btn2(bool isPush) {
    if (isPush && InPlay()) _playerObj->BtnUp();
}

void GameLayer::Btn3(bool isPush) {
    if (isPush && InPlay()) _playerObj->BtnRight();
}

void GameLayer::Btn4(bool) {}

void GameLayer::Miss() {
    if (_st != ST_PLAY) return;
    _st = ST_MISS;
    PlaySound(GetEngine(), &AudioManager::SoundMiss);
    _playerObj->Miss();
    _mojiMiss->DispMoji();
    Invoke(&GameLayer::GoResult, RESULT_DELAY);
    // The move to the result has no wait of its own: the screen darkens in the last moment before it.
    Invoke(&GameLayer::FadeOut, RESULT_DELAY - FADE_TIME);
}

void GameLayer::Clear(float sec) {
    Invoke(static_cast<void (GameLayer::*)()>(&GameLayer::Clear), sec);
}

void GameLayer::Clear() {
    if (_st != ST_PLAY) return;
    _st = ST_CLEAR;
    PlaySound(GetEngine(), &AudioManager::SoundClear);
    _playerObj->Clear();
    _mojiClear->DispMoji();
    if (engine::Object* name = GetEngine().Find(Util::CLEAR_NAME)) name->SetActive(true);
    engine::Store& store = GetEngine().GetStore();
    if (_stageNo >= store.GetInt(Util::DB_MAX_STAGE_NO, 1)) store.SetInt(Util::DB_MAX_STAGE_NO, _stageNo + 1);
    if (_stageNo == Util::MAX_STAGE)
        Invoke(&GameLayer::GoClear, LEAVE_DELAY);
    else
        Invoke(&GameLayer::GoSelect, LEAVE_DELAY);
}

void GameLayer::GoResult() {
    CanvasBase::ShowResult(GetEngine());
}

void GameLayer::GoNext() {
    Canvas()->GoGame(_stageNo, false);
}

void GameLayer::GoSelect() {
    Canvas()->GoMenu(false);
}

void GameLayer::GoClear() {
    Canvas()->GoClear();
}

CanvasBase* GameLayer::Canvas() const {
    return FindOn<CanvasBase>(GetEngine(), Util::GAME_CANVAS);
}

}  // namespace vorrel
