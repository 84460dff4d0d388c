#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace engine {

// A Box2D body for its object. Dynamic bodies move their object; kinematic and static bodies
// (and frozen dynamic ones) follow their object's world transform, mirroring included.
class RigidBody2D : public Component {
  public:
    enum class Type { Dynamic, Kinematic, Static };

    void BindFields(FieldBinder& f) override;
    void OnCreated() override;
    void OnRemoved() override;

    Type BodyType() const { return type_; }
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool frozen);
    // A frozen body stays dynamic (so trigger zones keep seeing it) but no longer moves by itself,
    // no longer collides with solid bodies, and follows its object's transform.
    bool FreezePosition() const { return freezePosition_; }
    void SetFreezePosition(bool frozen);
    float GravityScale() const { return gravityScale_; }

    // It has its body in the physics world.
    bool InWorld() const { return inWorld_; }

  private:
    friend class PhysicsWorld;
    void* body_ = nullptr;  // the Box2D body, owned by the physics world; none for a loose body
    bool inWorld_ = false;
    Type type_ = Type::Dynamic;
    float gravityScale_ = 0;
    bool freezeRotation_ = false;
    bool freezePosition_ = false;
    Vec2 pendingVelocity_{0, 0};  // before there is a body, and a loose body's
};

}  // namespace engine
