#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Object;
class RigidBody2D;
class Collider2D;

// The scene's Box2D world (100 design pixels = 1 unit, no gravity). Contacts are queued inside
// Box2D's callbacks and dispatched after the step, so game code never runs inside the solver.
class PhysicsWorld : public WorldObserver {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics world of the world the component lives in.
    static PhysicsWorld& Of(World& world) { return *world.Service<PhysicsWorld>(); }

    // Frame step 4: transform-driven bodies follow their objects, one 1/60 s step, dynamic bodies
    // write their objects' transforms, then collision-enter, trigger-enter and trigger-exit in
    // contact order.
    void Step();
    // Removes every body at once without reporting anything (the scene is being unloaded).
    void Clear();
    void SceneUnloading() override { Clear(); }

    // Used by the components' engine hooks.
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    void AddCollider(Collider2D& collider);
    // Reports OnTriggerExit to every zone the collider is inside (and to it), then removes it.
    void RemoveCollider(Collider2D& collider);

    // The colliders this one touches (solids) or overlaps (triggers) now, as Box2D sees them.
    std::vector<Collider2D*> Touching(const Collider2D& collider) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
