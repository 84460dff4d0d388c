#pragma once

#include "navigation/LayerBase.h"
#include "play/Player.h"
#include "play/StageTally.h"

namespace vorrel {

class CanvasBase;
class ComboManager;
class Haikei;
class Manager;
class MojiManager;
class StageHud;

// The controller of a play screen, on its camera "GameCamera": learns the stage from the screen's
// name, starts the stage's arrows, passes the swing buttons to the swordsman, hears what became of
// each arrow (and keeps the gauge, the progress bar, the stage's tally and what the player sees of
// them up to date), and ends the stage exactly once, as a miss or as a clear, with its result.
class GameLayer : public LayerBase {
  public:
    static constexpr int ST_PLAY = 0;
    static constexpr int ST_MISS = 1;
    static constexpr int ST_CLEAR = 2;

    void Start() override;
    void Update() override;

    int GetStageNo() const { return _stageNo; }
    // The stage runs: the swing buttons act (not while missed, cleared or paused).
    bool InPlay() const;
    bool IsPlayScreen() const override { return true; }

    void Btn1(bool isPush);
    void Btn2(bool isPush);
    void Btn3(bool isPush);
    void Btn4(bool isPush);

    // What the arrows report: one stuck in him (`inPlayer`) or in the tree; one cut; the script's
    // last arrow dealt with, which clears the stage a second later.
    void ArrowStuck(bool inPlayer);
    void ArrowCut();
    void LastArrowDone();
    // What the stage came to so far (its combo raises the cut sound); fixed once it is decided.
    const StageTally& Tally() const { return _tally; }

    void Miss();
    void Clear(float sec);
    void Clear();

    void GoResult();
    void GoNext();
    void GoSelect();
    void GoClear();

  protected:
    void Awake() override;

  private:
    void Swung(Player::Swing swing, int btnSt);
    void FadeOut();
    // The tally as the player sees it: the play record and the combo.
    void ShowTally();
    // The stage is decided: its result traced, the stage's bests raised, the record filled in.
    void Decide(bool cleared);

    int _st = ST_PLAY;
    int _stageNo = 0;
    MojiManager* _mojiMiss = nullptr;
    MojiManager* _mojiClear = nullptr;
    Player* _playerObj = nullptr;
    Haikei* _haikei = nullptr;
    Manager* _manager = nullptr;
    StageHud* _stageHud = nullptr;
    CanvasBase* _canvas = nullptr;
    ComboManager* _combo = nullptr;
    StageTally _tally;
};

}  // namespace vorrel
