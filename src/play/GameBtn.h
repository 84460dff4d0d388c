#pragma once

#include "engine/core/Behaviour.h"

namespace vorrel {

class GameLayer;

// On each button of the play screen: a press calls the same-numbered button of the stage controller.
class GameBtn : public engine::Behaviour {
  public:
    void Start() override;

    void Btn1(bool isPush);
    void Btn2(bool isPush);
    void Btn3(bool isPush);
    void Btn4(bool isPush);

  private:
    GameLayer* _gameLayer = nullptr;
};

}  // namespace vorrel
