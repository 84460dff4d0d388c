/*
 * Binds a collider's common fields, then its shape's, and enters or leaves its world's
 * PhysicsWorld as the component is created or removed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::BindFields(FieldBinder& f) {
    f("isTrigger", isTrigger);
    f("offset", offset);
    f("category", category);
    f("mask", mask);
    BindShape(f);
}

void Collider2D::OnCreated() {
    PhysicsWorld::Of(GetWorld()).AddCollider(*this);
}

void Collider2D::OnRemoved() {
    PhysicsWorld::Of(GetWorld()).RemoveCollider(*this);
}

}  // namespace engine
