#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace vorrel {

// The life gauge on "GameCanvas": five life points a stage; each arrow that sticks in the swordsman
// darkens a fifth of the bar ("GageBlack", its horizontal scale being the loss); at the fifth the
// gauge is spent and the stage controller misses the stage.
class Manager : public engine::Behaviour {
  public:
    static constexpr float MAX_HP = 5;

    void Awake() override;
    void Start() override;

    // One more arrow stuck in him; nothing once the gauge is spent.
    void HitArrow();
    bool IsEnd() const { return _isEnd; }
    // The share of the gauge lost, 0 to 1.
    float Loss() const { return _loss; }

  private:
    bool _isEnd = false;
    float _loss = 0;
    engine::Object* _gageObj = nullptr;
};

}  // namespace vorrel
