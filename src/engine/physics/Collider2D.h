#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace engine {

class RigidBody2D;

// A shape on an object, in world units. A trigger reports enter and leave and blocks nothing;
// a solid collider reports the start of a contact. Filtering as in Box2D: two fixtures touch when
// each one's category is in the other's mask. An object with colliders and no RigidBody2D gets a
// static body that follows the object's world transform.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    int category = 0x0001;
    int mask = 0xFFFF;

    void BindFields(FieldBinder& f) override;
    void OnCreated() override;
    void OnRemoved() override;

    // It has its fixture in the physics world.
    bool InWorld() const { return fixture_ != nullptr; }

  protected:
    virtual void BindShape(FieldBinder&) = 0;

  private:
    friend class PhysicsWorld;
    void* fixture_ = nullptr;  // the Box2D fixture, owned by the physics world
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

  protected:
    void BindShape(FieldBinder& f) override { f("size", size); }
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    void BindShape(FieldBinder& f) override { f("radius", radius); }
};

struct Collision {
    Object* other = nullptr;
    Collider2D* collider = nullptr;       // the receiver's own collider
    Collider2D* otherCollider = nullptr;  // the one it touched
};

}  // namespace engine
