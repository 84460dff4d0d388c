#pragma once

#include "screens/LayerBase.h"

namespace vorrel {

class CanvasBase;
class Haikei;
class MojiManager;
class Player;

// The controller of a play screen, on its camera "GameCamera": learns the stage from the screen's
// name, starts the stage's arrows, passes the swing buttons to the swordsman, and ends the stage
// exactly once, as a miss or as a clear.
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

    void Btn1(bool isPush);
    void Btn2(bool isPush);
    void Btn3(bool isPush);
    void Btn4(bool isPush);

    // Arrows cut in a row, which a hit or a swing that cuts nothing ends: CutArrow counts one more
    // and gives the count.
    int CutArrow() { return ++_cutsInRow; }
    void BreakCutRow() { _cutsInRow = 0; }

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
    CanvasBase* Canvas() const;
    void FadeOut();

    int _st = ST_PLAY;
    int _stageNo = 0;
    int _cutsInRow = 0;
    MojiManager* _mojiMiss = nullptr;
    MojiManager* _mojiClear = nullptr;
    Player* _playerObj = nullptr;
    Haikei* _haikei = nullptr;
};

}  // namespace vorrel
