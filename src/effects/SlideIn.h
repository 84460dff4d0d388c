#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// Brings a group of widgets in when it is shown: each child of its object fades in from clear and,
// but for the one named `_fadeOnly` (a dim behind the rest), rises `_rise` design pixels into its
// place, easing out over `_frames` frames. It runs while the game is paused, for a pause menu.
class SlideIn : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_rise", _rise);
        f("_frames", _frames);
        f("_fadeOnly", _fadeOnly);
    }
    bool RunsWhilePaused() const override { return true; }
    void Update() override;

    // Starts the way in from clear (its widgets' places and opacities as authored are where it ends).
    void Play();
    bool Playing() const { return _frame < _frames; }

  private:
    struct Rest {
        float y;
        float alpha;
    };
    void Apply(float share);

    float _rise = 60;
    int _frames = 12;
    std::string _fadeOnly;
    int _frame = 0;
    std::vector<Rest> _rest;  // each child's, in order
};

}  // namespace vorrel
