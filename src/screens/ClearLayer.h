#pragma once

#include "engine/core/Object.h"
#include "navigation/LayerBase.h"

namespace vorrel {

// The ending, on the camera of the screen "ClearLayer": applause, the clear event, the
// swordsman's last cut a second later, then the background "BackObj" sliding away down a
// shallow diagonal, slowly and then fast, until the player leaves through a button.
class ClearLayer : public LayerBase {
  public:
    static constexpr int ST_NONE = 0;
    static constexpr int ST_ZAN_1 = 1;  // the cut, background still
    static constexpr int ST_ZAN_2 = 2;  // slow drift
    static constexpr int ST_ZAN_3 = 3;  // fast drift
    static constexpr float SPEED_X = 0.01f;
    static constexpr float SPEED_Y = 0.0028f;

    void Start() override;
    // Replaces the screen base's step: the ending has no back key of its own.
    void Update() override;

    void Zan();

    int State() const { return _st; }

  protected:
    void Awake() override;

  private:
    static constexpr float FAST = 4;
    static constexpr int HOLD_FRAMES = 60;
    static constexpr int SLOW_FRAMES = 120;
    static constexpr float CUT_DELAY = 1;

    void LogClear();
    void MoveBack(float speedX, float speedY);

    int _st = ST_NONE;
    int _zanCnt = 0;
    engine::Object* _back = nullptr;
};

}  // namespace vorrel
