/*
 * Runs one stage from the screen's name to its result. Awake reads the stage number; Start finds
 * the partners, loads the script and resets the tally and the play record. From then on presses
 * reach Swung by way of the swordsman, and arrows report to ArrowStuck and ArrowCut; both paths
 * can change the tally, which ShowTally copies to the record and the combo. Miss and Clear share
 * _st: the first to leave ST_PLAY decides the stage and books the move to another screen, and the
 * other then returns without effect.
 */
#include "play/GameLayer.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "effects/MojiManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "navigation/CanvasBase.h"
#include "play/ClearScore.h"
#include "play/ComboManager.h"
#include "play/Feedback.h"
#include "play/Haikei.h"
#include "play/Manager.h"
#include "play/Player.h"
#include "play/StageHud.h"
#include "services/AudioManager.h"
#include "services/PlayRecord.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float RESULT_DELAY = 1.4f;
constexpr float LEAVE_DELAY = 1.8f;
constexpr float FADE_TIME = 0.15f;
// The stage is cleared this long after its last arrow was dealt with.
constexpr float LAST_ARROW_CLEAR_DELAY = 1.0f;

// "Stage7" gives 7; 0 when what is left after taking out "Stage" is not a decimal number.
int StageNoOf(std::string screenName) {
    static const std::string word = Util::STAGE;
    for (size_t at = screenName.find(word); at != std::string::npos; at = screenName.find(word))
        screenName.erase(at, word.size());
    int number = 0;
    const char* end = screenName.data() + screenName.size();
    const auto [stop, error] = std::from_chars(screenName.data(), end, number);
    // The whole rest must be digits: "Stage7b" stops before the b and gives 0, as does a number
    // too large for an int.
    if (screenName.empty() || error != std::errc() || stop != end) return 0;
    return number;
}

}  // namespace

// Sets the stage number here because Start hands it to the launcher, the backdrop, the record and
// the music.
void GameLayer::Awake() {
    LayerBase::Awake();
    _st = ST_PLAY;
    engine::Engine& engine = GetEngine();
    _stageNo = StageNoOf(GetWorld().SceneName());
    if (_stageNo == 0) {
        // Only the screens Stage1 to Stage20 are meant to carry a stage; keep the last stage played.
        GetWorld().WriteLog("Play screen \"" + GetWorld().SceneName() + "\" names no stage");
        // _stageNo stays 0, and Start still runs with it but plays no music.
        return;
    }
    Settings(engine).SetStageSelect(_stageNo);
}

void GameLayer::Start() {
    engine::World& world = GetWorld();
    if (Util::DEBUG_AD_BLUE == 0)
        if (engine::Object* banner = world.Find(Util::TEST_BANNER)) banner->SetActive(false);
    // Any of these may be absent from a screen, so each pointer is tested before it is used.
    _playerObj = world.Find<Player>(Util::PLAYER_OBJ);
    _haikei = world.Find<Haikei>(Util::GAME_CANVAS);
    _manager = world.Find<Manager>(Util::GAME_CANVAS);
    _canvas = world.Find<CanvasBase>(Util::GAME_CANVAS);
    _stageHud = world.Find<StageHud>(Util::STAGE_HUD);
    _mojiMiss = world.Find<MojiManager>(Util::MOJI_MISS);
    _mojiClear = world.Find<MojiManager>(Util::MOJI_CLEAR);
    _combo = world.Find<ComboManager>(Util::COMBO);
    // Loads the stage's script and books the first launch, so it must come before ArrowCount is
    // read below; earlier the count would be 0.
    if (_haikei) _haikei->SetStageNo(_stageNo);
    if (_mojiMiss) _mojiMiss->HideMoji();
    if (_mojiClear) _mojiClear->HideMoji();
    if (auto* backdrop = world.Find<engine::SpriteRenderer>(Util::BACKDROP))
        backdrop->picture.name = Util::BackdropOf(_stageNo);
    const int arrows = _haikei ? _haikei->ArrowCount() : 0;
    _tally = StageTally(arrows);
    // Replaces the whole record, so the cuts, score and stars of the stage played before do not
    // linger.
    if (auto* record = world.Service<PlayRecord>())
        *record = {
            .stageNo = _stageNo, .arrows = arrows, .bestScore = Settings(GetEngine()).BestScore(_stageNo)};
    if (_stageHud) _stageHud->ShowStage(_stageNo, arrows);
    if (_stageNo > 0) PlaySound(GetEngine(), &AudioManager::PlayMusic, _stageNo);
}

void GameLayer::Update() {
    const engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    // On a play screen the back key gives up the stage instead of quitting.
    if (engine.GetPlatform() == engine::Platform::Android && input.GetKeyDown(engine::KeyCode::Escape)) {
        // Giving up this way skips Decide: no best is noted, and the record keeps the cuts and
        // score ShowTally last wrote.
        GoResult();
        return;
    }
    // With DEBUG_PC at 1 the keys d, f and j swing left, up and right; k reaches Btn4, which does
    // nothing.
    if (Util::DEBUG_PC == 1) {
        if (input.GetKeyDown('d')) Btn1(true);
        if (input.GetKeyDown('f')) Btn2(true);
        if (input.GetKeyDown('j')) Btn3(true);
        if (input.GetKeyDown('k')) Btn4(true);
    }
}

void GameLayer::FadeOut() {
    CanvasBase::FadeOut(GetWorld());
}

bool GameLayer::InPlay() const {
    return _st != ST_MISS && _st != ST_CLEAR && !GetWorld().Paused();
}

void GameLayer::Btn1(bool isPush) {
    if (isPush && InPlay() && _playerObj) Swung(_playerObj->BtnLeft(), Player::BTN_LEFT);
}

void GameLayer::Btn2(bool isPush) {
    if (isPush && InPlay() && _playerObj) Swung(_playerObj->BtnUp(), Player::BTN_UP);
}

void GameLayer::Btn3(bool isPush) {
    if (isPush && InPlay() && _playerObj) Swung(_playerObj->BtnRight(), Player::BTN_RIGHT);
}

void GameLayer::Btn4(bool) {}

// A press while the swordsman is not yet ready gives Swing::None and passes both tests without
// effect, so only a swing that really happened and cut nothing counts as wasted.
void GameLayer::Swung(Player::Swing swing, int btnSt) {
    if (swing == Player::Swing::Cut) ShowCut(GetWorld(), btnSt);
    if (swing != Player::Swing::Empty) return;
    _tally.WastedSwing();
    ShowTally();
}

void GameLayer::ShowTally() {
    if (auto* record = GetWorld().Service<PlayRecord>()) {
        record->cut = _tally.Cuts();
        record->score = _tally.Score();
    }
    if (_combo) _combo->Show(_tally.Combo());
}

void GameLayer::ArrowStuck(bool inPlayer) {
    // Counted before the gauge, which may decide the stage with this very hit.
    if (inPlayer && _st == ST_PLAY) {
        _tally.Hit();
        ShowTally();
    }
    // Unlike the tally, the gauge still takes a hit after a clear; the Miss below then returns at
    // once, as the stage is already decided.
    if (inPlayer && _manager && !_manager->IsEnd()) {
        // Read before HitArrow raises it, since ShowHit needs both ends of the lost segment: the
        // third of five hits gives 0.4 before and 0.6 after.
        const float before = _manager->Loss();
        _manager->HitArrow();
        if (_manager->IsEnd()) Miss();
        // Comes after Miss, so the hit that spends the gauge passes false and no flinch is started
        // over the miss pose.
        ShowHit(GetWorld(), before, _manager->Loss(), _st == ST_PLAY);
    }
    // Outside both tests: an arrow in the tree, or one that lands after the decision, also moves
    // the progress on.
    if (_stageHud) _stageHud->ArrowDealtWith();
}

void GameLayer::ArrowCut() {
    if (_st == ST_PLAY) {
        _tally.Cut();
        ShowTally();
    }
    if (_stageHud) _stageHud->ArrowDealtWith();
}

void GameLayer::LastArrowDone() {
    Clear(LAST_ARROW_CLEAR_DELAY);
}

void GameLayer::Miss() {
    // A second call must not book a second move to the result or note the stage's bests again.
    if (_st != ST_PLAY) return;
    _st = ST_MISS;
    Decide(false);
    PlaySound(GetEngine(), &AudioManager::SoundMiss);
    if (_playerObj) _playerObj->Miss();
    if (_mojiMiss) _mojiMiss->DispMoji();
    // The result comes 1.4 seconds after the miss and the fade starts at 1.4 - 0.15 = 1.25
    // seconds.
    Invoke(&GameLayer::GoResult, RESULT_DELAY);
    // The move to the result has no wait of its own: the screen darkens in the last moment before it.
    Invoke(&GameLayer::FadeOut, RESULT_DELAY - FADE_TIME);
}

void GameLayer::Clear(float sec) {
    // Clear is overloaded, so the cast picks the version without a parameter. The stage stays in
    // ST_PLAY during the wait: the gauge can still run out, and that miss then stands.
    Invoke(static_cast<void (GameLayer::*)()>(&GameLayer::Clear), sec);
}

void GameLayer::Clear() {
    if (_st != ST_PLAY) return;
    _st = ST_CLEAR;
    PlaySound(GetEngine(), &AudioManager::SoundClear);
    if (_playerObj) _playerObj->Clear();
    if (_mojiClear) _mojiClear->DispMoji();
    if (engine::Object* name = GetWorld().Find(Util::CLEAR_NAME)) name->SetActive(true);
    Settings(GetEngine()).NoteCleared(_stageNo);
    Decide(true);
    // The last stage leads to the clear screen, the others back to the stage selection.
    if (_stageNo == Util::MAX_STAGE)
        Invoke(&GameLayer::GoClear, LEAVE_DELAY);
    else
        Invoke(&GameLayer::GoSelect, LEAVE_DELAY);
}

void GameLayer::Decide(bool cleared) {
    const int stars = _tally.Stars(cleared);
    Settings settings(GetEngine());
    // Called before the record is built, so the bestScore read there already takes this score into
    // account.
    const bool newBest = settings.NoteBest(_stageNo, stars, _tally.Score());
    const PlayRecord result{.stageNo = _stageNo,
                            .cut = _tally.Cuts(),
                            .arrows = _tally.Arrows(),
                            .score = _tally.Score(),
                            .stars = stars,
                            .bestScore = settings.BestScore(_stageNo),
                            .newBest = newBest};
    // Overwrites the running figures from ShowTally with the final ones, adding stars and bests.
    if (auto* record = GetWorld().Service<PlayRecord>()) *record = result;
    GetWorld().GetTrace().Event("stage_result", {{"stage", _stageNo},
                                                 {"cleared", cleared},
                                                 {"cuts", _tally.Cuts()},
                                                 {"arrows", _tally.Arrows()},
                                                 {"hits", _tally.Hits()},
                                                 {"wasted", _tally.Wasted()},
                                                 {"best_combo", _tally.BestCombo()},
                                                 {"score", _tally.Score()},
                                                 {"stars", stars}});
    // Takes the local result, so the score shows even when no PlayRecord service exists.
    if (cleared) ShowClearScore(GetWorld(), result);
}

void GameLayer::GoResult() {
    // Needs only the engine, so it works without _canvas; the three moves below do nothing without
    // it.
    CanvasBase::ShowResult(GetEngine());
}

void GameLayer::GoNext() {
    if (_canvas) _canvas->GoGame(_stageNo, false);
}

void GameLayer::GoSelect() {
    if (_canvas) _canvas->GoMenu(false);
}

void GameLayer::GoClear() {
    if (_canvas) _canvas->GoClear();
}

}  // namespace vorrel
