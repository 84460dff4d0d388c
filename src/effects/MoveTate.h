#pragma once

#include "effects/BackAndForth.h"

namespace vorrel {

// Moves a decorative object up and down.
class MoveTate : public BackAndForth {
  public:
    MoveTate() : BackAndForth(Axis::Y) {}
    void Awake() override;
    void Update() override;

  private:
    float _orgY = 0;
    bool _isUp = true;
};

}  // namespace vorrel
