#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace vorrel {

// A widget that pops in with a picture: from `_grow` times its size and clear it shrinks to its
// authored size and opacity over `_frames` frames, easing out. It runs while the game is paused,
// for a count before play resumes.
class PopIn : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_grow", _grow);
        f("_frames", _frames);
    }
    bool RunsWhilePaused() const override { return true; }
    void Update() override;

    void Show(const std::string& picture);

  private:
    struct Rest {
        engine::Vec3 scale;
        float alpha;
    };
    void Apply(float share);

    float _grow = 1.8f;
    int _frames = 10;
    int _frame = 0;
    std::optional<Rest> _rest;  // its authored size and opacity
};

}  // namespace vorrel
