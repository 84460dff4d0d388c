#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace vorrel {

// A picture that shows at once and fades away by itself: a hit's red flash, a cut's slash, the
// gauge segment just lost. Works on a sprite or a UI image of its own object.
class Flash : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_fade", _fade);
        f("_grow", _grow);
    }
    void Awake() override;
    void Update() override;

    // Shows the picture at `alpha` and its authored size (mirrored as it stands); it then fades by
    // `_fade` a frame, growing by `_grow`.
    void Show(float alpha);
    float Alpha() const;

  private:
    engine::Color* Tint() const;

    float _fade = 0.1f;
    float _grow = 0;
    engine::Vec3 _restScale{1, 1, 1};
};

}  // namespace vorrel
