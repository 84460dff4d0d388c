#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Animator.h"

namespace vorrel {

class HitArea;

// The swordsman on "PlayerObj": each swing turns him to its side, shows one of the swing poses in
// turn and cuts what is inside that side's zone; a short re-arm limits how fast he swings. He also
// shows the pose of a missed stage and celebrates a clear with a quick run of swings.
class Player : public engine::Behaviour {
  public:
    static constexpr int BTN_RIGHT = 1;
    static constexpr int BTN_UP = 2;
    static constexpr int BTN_LEFT = 3;
    static constexpr int ST_NONE = 0;
    static constexpr int ST_ZAN = 1;
    static constexpr int ST_ZAN_UP = 4;
    static constexpr int ST_MISS = 6;
    static constexpr int ST_CLEAR = 7;

    // What a press of a swing button did.
    enum class Swing {
        None,   // nothing: he was still re-arming
        Empty,  // a swing through a zone without a flying arrow
        Cut,    // a swing that cut at least one flying arrow
    };

    void Awake() override;
    void Start() override;

    Swing BtnLeft();
    Swing BtnUp();
    Swing BtnRight();
    void YesZan();
    void NoneImg();
    void Miss();
    void Clear();
    void ClearE();

    // A press now would swing (the re-arm time is over).
    bool CanZan() const { return _canZan; }

  private:
    Swing BtnUtil(int btnSt);
    void SetPose(int st);
    void Face(float x);

    int _st = ST_NONE;
    int _zanYokoIdx = 0;
    int _zanUpIdx = 0;
    bool _canZan = true;
    int _clearCnt = 0;
    engine::Animator* _anime = nullptr;
    HitArea* _hitRight = nullptr;
    HitArea* _hitLeft = nullptr;
    HitArea* _hitUp = nullptr;
};

}  // namespace vorrel
