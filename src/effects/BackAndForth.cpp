/*
 * Drives an object to and fro through its body's velocity; the origin from Begin and the direction
 * from each Step are not stored here, so the caller must hand both to the next Step.
 */
#include "effects/BackAndForth.h"

#include "engine/core/Object.h"

namespace vorrel {

void BackAndForth::BindFields(engine::FieldBinder& f) {
    f("_speed", _speed);
    f("_kyori", _kyori);
    f("_buffer", _buffer);
}

float BackAndForth::Along() const {
    const engine::Vec3 p = GetObject().Position();
    return axis_ == Axis::X ? p.x : p.y;
}

engine::Vec2 BackAndForth::Velocity(float speed) const {
    return axis_ == Axis::X ? engine::Vec2{speed, 0} : engine::Vec2{0, speed};
}

float BackAndForth::Begin() {
    _rigid = GetObject().Get<engine::RigidBody2D>();
    if (_rigid) _rigid->SetVelocity(Velocity(_speed));
    // Read before the shift, or _buffer would move both turning points too.
    const float origin = Along();
    engine::Vec3 p = GetObject().Position();
    (axis_ == Axis::X ? p.x : p.y) += _buffer;
    GetObject().SetPosition(p);
    return origin;
}

bool BackAndForth::Step(float origin, bool forward) {
    const float h = Along();
    if (_rigid) _rigid->SetVelocity(Velocity(forward ? _speed : -_speed));
    // With origin 2 and _kyori 3, forward holds up to 5 inclusive and turns beyond it; backward
    // holds down to 2 and turns below.
    if (forward) return !(h > origin + _kyori);
    return h < origin;
}

}  // namespace vorrel
