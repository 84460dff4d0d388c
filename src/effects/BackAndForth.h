#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/physics/RigidBody2D.h"

namespace vorrel {

// A decorative object that travels back and forth along one axis, from its origin to _kyori
// past it, by setting its physics body's velocity every frame. MoveTate and MoveYoko are its
// two axes.
class BackAndForth : public engine::Behaviour {
  public:
    float _speed = 0;   // world units per second
    float _kyori = 0;   // length of the travel past the origin
    float _buffer = 0;  // where along the travel it starts, so that twins do not move in step

    void BindFields(engine::FieldBinder& f) override;

  protected:
    enum class Axis { X, Y };
    explicit BackAndForth(Axis axis) : axis_(axis) {}

    // Takes the body, sets it moving forward and shifts the object by _buffer; returns the
    // origin (the authored place along the axis, before the shift).
    float Begin();
    // One frame: the velocity of the direction held now, then the turn found at the place the
    // object has reached; returns the direction for the next frame.
    bool Step(float origin, bool forward);

  private:
    float Along() const;
    engine::Vec2 Velocity(float speed) const;

    engine::RigidBody2D* _rigid = nullptr;
    Axis axis_;
};

}  // namespace vorrel
