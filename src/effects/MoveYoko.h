#pragma once

#include "effects/BackAndForth.h"

namespace vorrel {

// Moves a decorative object right and left.
class MoveYoko : public BackAndForth {
  public:
    MoveYoko() : BackAndForth(Axis::X) {}
    void Awake() override;
    void Update() override;

  private:
    float _orgX = 0;
    bool _isRight = true;
};

}  // namespace vorrel
