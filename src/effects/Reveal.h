#pragma once

#include "engine/core/Behaviour.h"

namespace vorrel {

// Fades its widget in from the opacity it is given to full, once it is shown: the title's icons
// and their names appear softly when they arrive instead of popping in.
class Reveal : public engine::Behaviour {
  public:
    void Update() override;

  private:
    static constexpr float STEP = 0.08f;  // opacity a frame: about a fifth of a second
};

}  // namespace vorrel
