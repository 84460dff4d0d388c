/*
 * Holds a body's settings and passes changes on to its Box2D body when it has one. Without one,
 * the values stay in the component, where the physics world reads them when it creates a body or
 * steps a loose one. Creation and removal go through the physics world, which sets and clears
 * `body_`.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2Body* BodyOf(void* body) {
    return static_cast<b2Body*>(body);
}

struct TypeName {
    RigidBody2D::Type type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {{RigidBody2D::Type::Dynamic, "dynamic"},
                                   {RigidBody2D::Type::Kinematic, "kinematic"},
                                   {RigidBody2D::Type::Static, "static"}};

}  // namespace

void RigidBody2D::BindFields(FieldBinder& f) {
    std::string typeName;
    f("bodyType", typeName);
    // An empty name keeps the current type; an unknown one is logged and keeps it too.
    if (!typeName.empty()) {
        bool known = false;
        for (const TypeName& t : kTypeNames) {
            if (typeName != t.name) continue;
            type_ = t.type;
            known = true;
        }
        if (!known)
            GetWorld().WriteLog("Unknown bodyType \"" + typeName + "\" on object \"" + GetObject().Name() +
                                "\"");
    }
    f("gravityScale", gravityScale_);
    f("freezeRotation", freezeRotation_);
}

void RigidBody2D::OnCreated() {
    // Does nothing if a collider added earlier already brought this body into the world.
    PhysicsWorld::Of(GetWorld()).AddBody(*this);
}

void RigidBody2D::OnRemoved() {
    PhysicsWorld::Of(GetWorld()).RemoveBody(*this);
}

Vec2 RigidBody2D::Velocity() const {
    // For a loose body this is the live velocity: the world's step writes it back here.
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = BodyOf(body_)->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody2D::SetVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (body_) BodyOf(body_)->SetLinearVelocity({v.x, v.y});
}

void RigidBody2D::SetFreezeRotation(bool frozen) {
    freezeRotation_ = frozen;
    if (body_) BodyOf(body_)->SetFixedRotation(frozen);
}

void RigidBody2D::SetFreezePosition(bool frozen) {
    if (frozen == freezePosition_) return;
    freezePosition_ = frozen;
    b2Body* b = BodyOf(body_);
    if (!b) {
        // As Box2D stops a body that is frozen.
        if (frozen) pendingVelocity_ = {0, 0};
        // A loose body has no fixtures to refilter, and its gravity scale is chosen anew each
        // step.
        return;
    }
    if (frozen) {
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
    }
    // With a scale of 0.5, freezing sets 0 and unfreezing restores 0.5.
    b->SetGravityScale(frozen ? 0.0f : gravityScale_);
    // The world's contact filter reads the flag; refiltering drops solid contacts at the next step and
    // keeps the trigger overlaps.
    for (b2Fixture* fixture = b->GetFixtureList(); fixture; fixture = fixture->GetNext()) fixture->Refilter();
}

}  // namespace engine
