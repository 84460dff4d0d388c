#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace vorrel {

// A short side-to-side shake of a widget and the widgets under it (their places are their own, so
// each is moved): a locked stage's answer to a tap.
class Wobble : public engine::Behaviour {
  public:
    void Update() override;
    void Shake();
    bool Shaking() const { return _frame < FRAMES; }

  private:
    // Places the widget and those under it `dx` from where they rest.
    void PlaceAt(float dx);
    static constexpr int FRAMES = 18;
    int _frame = FRAMES;
    std::vector<float> _restX;  // the widget's, then each child's
};

}  // namespace vorrel
