#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace vorrel {

// The life gauge on "GameCanvas": five life points a stage; each arrow that sticks in the swordsman
// darkens a fifth of the bar ("GageBlack", its horizontal scale being the loss), and the fifth
// misses the stage.
class Manager : public engine::Behaviour {
  public:
    static constexpr float MAX_HP = 5;

    void Awake() override;
    void Start() override;

    void HitArrow();

  private:
    bool _isEnd = false;
    engine::Object* _gageObj = nullptr;
};

}  // namespace vorrel
