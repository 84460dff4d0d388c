#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// Spins a decorative object; a positive speed turns it counter-clockwise.
class Rotate : public engine::Behaviour {
  public:
    float _speed = 0;  // degrees per frame

    void BindFields(engine::FieldBinder& f) override { f("_speed", _speed); }
    void Update() override;
};

}  // namespace vorrel
