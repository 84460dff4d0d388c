#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// A figure's flinch when it is hit: its animator holds the clip `_clip` (a hurt pose) for
// `_frames` frames, its picture jolts `_recoil` world units back from where it faces and eases
// home, and it blushes red, fading back. Only the picture moves, never the object (its collider
// and what sticks in it stay).
class Flinch : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_clip", _clip);
        f("_frames", _frames);
        f("_recoil", _recoil);
    }
    void Update() override;

    void Show();
    bool Showing() const { return _frame >= 0 && _frame < _frames; }

  private:
    void Apply(float left);

    int _clip = 0;
    int _frames = 15;
    float _recoil = 0.12f;
    int _frame = -1;  // frames into the flinch; -1 before the first
};

}  // namespace vorrel
