#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace vorrel {

// Pieces flung out from where something broke (the chips and sparks of a cut arrow): each child of
// its object flies off along a direction of its own, spread evenly over `_spread` degrees either
// side of `_aim` (in the object's axes), at about `_speed` world units a frame, falling by `_fall`
// more each frame, spinning, and fading out over `_frames` frames. The same every time: no dice.
class Burst : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_aim", _aim);
        f("_spread", _spread);
        f("_speed", _speed);
        f("_fall", _fall);
        f("_frames", _frames);
    }
    // The pieces' speeds get their room here, at the launch, so that a cut makes nothing on the heap.
    void Awake() override;
    void Update() override;

    void Play();
    bool Playing() const { return _frame >= 0 && _frame < _frames; }

  private:
    float _aim = 180;
    float _spread = 80;
    float _speed = 0.05f;
    float _fall = 0.004f;
    int _frames = 18;
    int _frame = -1;                      // frames into the burst; -1 before it
    std::vector<engine::Vec2> _velocity;  // each child's, in the object's axes
};

}  // namespace vorrel
