#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LooseBody.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

namespace {

constexpr float kStepSeconds = 1.0f / kFrameRate;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Only bodies with a gravity scale feel it; the default scale is 0, so arrows fly straight.
constexpr float kGravity = -9.81f;
// Box2D refuses boxes without area when it computes their mass.
constexpr float kMinHalfExtent = 0.001f;

// An object's world placement in the terms a body can take: a rigid pose plus the scale the shapes
// carry. A mirrored object has a negative x scale; its shapes are mirrored, not its body.
struct Pose {
    Vec2 position;
    float degrees = 0;
    Vec2 scale{1, 1};
};

// An object's world pose, its turn and scale split out of the matrix again only when the matrix's
// turn and scale changed (an arrow in flight keeps them): the same numbers, without the atan2.
class PoseReader {
  public:
    Pose Read(const Object& object) {
        const Affine m = object.WorldMatrix();
        if (!(SameBits(m.a, a_) && SameBits(m.b, b_) && SameBits(m.c, c_) && SameBits(m.d, d_))) {
            Vec2 position;
            m.Decompose(position, degrees_, scale_);
            a_ = m.a, b_ = m.b, c_ = m.c, d_ = m.d;
        }
        return {{m.tx, m.ty}, degrees_, scale_};
    }

  private:
    float a_ = std::numeric_limits<float>::quiet_NaN(), b_ = 0, c_ = 0, d_ = 0;
    float degrees_ = 0;
    Vec2 scale_{1, 1};
};

// Box2D aborts on a body placed at infinity or NaN (parents' scales and offsets can multiply up to
// them), so a body whose object is not at finite numbers stays out of the world until it is.
bool Finite(const Pose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.degrees) &&
           std::isfinite(p.scale.x) && std::isfinite(p.scale.y);
}

bool SameRigidPose(const Pose& a, const Pose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.degrees == b.degrees;
}

// A collider's shape in its body's frame, with the flags that decide what it meets.
struct ShapeForm {
    bool box = false;
    b2Vec2 center{0, 0};
    b2Vec2 halfSize{0, 0};
    float radius = 0;
    bool trigger = false;
    b2Filter filter;

    bool SameGeometry(const ShapeForm& o) const {
        return box == o.box && center == o.center && halfSize.x == o.halfSize.x &&
               halfSize.y == o.halfSize.y && radius == o.radius;
    }
    bool SameFilter(const ShapeForm& o) const {
        return filter.categoryBits == o.filter.categoryBits && filter.maskBits == o.filter.maskBits;
    }
};

// A collider of either shape, its kind found once.
struct Shaped {
    explicit Shaped(Collider2D& c)
        : collider(&c),
          box(dynamic_cast<const BoxCollider2D*>(&c)),
          circle(dynamic_cast<const CircleCollider2D*>(&c)) {}
    Collider2D* collider;
    const BoxCollider2D* box;
    const CircleCollider2D* circle;
};

ShapeForm FormOf(const Shaped& shaped, Vec2 scale) {
    const Collider2D& collider = *shaped.collider;
    ShapeForm form;
    form.center = {collider.offset.x * scale.x, collider.offset.y * scale.y};
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (const auto* box = shaped.box) {
        form.box = true;
        form.halfSize = {std::max(kMinHalfExtent, std::fabs(box->size.x) * sx / 2),
                         std::max(kMinHalfExtent, std::fabs(box->size.y) * sy / 2)};
    } else if (const auto* circle = shaped.circle) {
        form.radius = std::fabs(circle->radius) * std::max(sx, sy);
    }
    form.trigger = collider.isTrigger;
    form.filter.categoryBits = static_cast<uint16_t>(collider.category & 0xFFFF);
    form.filter.maskBits = static_cast<uint16_t>(collider.mask & 0xFFFF);
    return form;
}

// Writes the geometry into a shape of the matching kind (a fixture's own shape, reshaped in place so
// that its contacts, and the zones it is listed in, survive a change of scale or mirroring).
void Reshape(b2Shape& shape, const ShapeForm& form) {
    if (form.box) {
        static_cast<b2PolygonShape&>(shape).SetAsBox(form.halfSize.x, form.halfSize.y, form.center, 0);
    } else {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = form.center;
        circle.m_radius = form.radius;
    }
}

b2BodyType ToBox2D(RigidBody2D::Type type) {
    switch (type) {
        case RigidBody2D::Type::Kinematic:
            return b2_kinematicBody;
        case RigidBody2D::Type::Static:
            return b2_staticBody;
        case RigidBody2D::Type::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D 2.4.1 hands out user data only through non-const accessors.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool IsSensorContact(const b2Contact& contact) {
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    static b2Fixture* FixtureOf(const Collider2D& collider) {
        return static_cast<b2Fixture*>(collider.fixture_);
    }

    struct Fixture {
        Shaped shaped;
        ShapeForm form;  // what the Box2D fixture was last shaped from
        Collider2D* collider() const { return shaped.collider; }
    };
    // One body: a RigidBody2D's, or the static one an object gets for colliders without one. In
    // Box2D, or loose: a dynamic body without colliders, moved by the adapter.
    struct Body {
        Object* object = nullptr;
        RigidBody2D* rigid = nullptr;
        b2Body* body = nullptr;
        std::optional<LooseBody> loose;
        bool gone = false;  // destroyed; its record leaves the list at the next step
        std::vector<Fixture> fixtures;
        Pose pose;  // the object's world pose when the body was last placed or read back
        PoseReader reader;
        Pose Read() { return reader.Read(*object); }
    };
    enum class Kind { Collision, Enter, Exit };
    struct Event {
        Collider2D* a;
        Collider2D* b;
        Kind kind;
    };

    b2World world{b2Vec2(0, kGravity)};
    std::vector<std::unique_ptr<Body>> bodies;
    // Records taken out of the list, made anew for the next bodies with their fixtures' room kept:
    // an arrow's launch makes no record on the heap.
    std::vector<std::unique_ptr<Body>> spareRecords;
    Vec2 unused;  // the velocity a body in Box2D does not keep here
    std::vector<Event> events;
    std::deque<std::vector<Event>> leaving;
    std::size_t gone = 0;  // records of destroyed bodies still in the list
    std::size_t removals = 0;
    // Set while the adapter itself destroys fixtures or bodies: those leaves were already reported.
    bool quiet = false;

    Impl() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // A sleeping body is never re-tested against a static zone, so a stuck arrow carried out of a
        // zone by its parent would stay listed there.
        world.SetAllowSleeping(false);
    }

    // --- Box2D callbacks: queue only, never touch the world or game code here.
    void BeginContact(b2Contact* contact) override {
        Queue(*contact, IsSensorContact(*contact) ? Kind::Enter : Kind::Collision);
    }
    void EndContact(b2Contact* contact) override {
        if (IsSensorContact(*contact)) Queue(*contact, Kind::Exit);
    }
    // A position-frozen body keeps meeting triggers but no longer meets solids.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        if (a->IsSensor() || b->IsSensor()) return true;
        return !Frozen(*a->GetBody()) && !Frozen(*b->GetBody());
    }

    void Queue(const b2Contact& contact, Kind kind) {
        if (quiet) return;
        events.push_back({ColliderOf(contact.GetFixtureA()), ColliderOf(contact.GetFixtureB()), kind});
    }

    static Body& RecordOf(const b2Body& body) {
        return *reinterpret_cast<Body*>(const_cast<b2Body&>(body).GetUserData().pointer);
    }
    static bool Frozen(const b2Body& body) {
        const Body& record = RecordOf(body);
        return record.rigid && record.rigid->FreezePosition();
    }
    static bool TransformDriven(const Body& b) {
        if (b.loose) return b.rigid->FreezePosition();
        return b.body->GetType() != b2_dynamicBody || Frozen(*b.body);
    }
    static bool Enabled(const Body& b) { return b.loose ? b.loose->IsEnabled() : b.body->IsEnabled(); }

    // --- bodies and fixtures
    Body& CreateBody(Object& object, RigidBody2D* rigid) {
        std::unique_ptr<Body> record = NewRecord();
        record->object = &object;
        record->rigid = rigid;
        record->pose = record->Read();
        b2BodyDef def;
        def.type = rigid ? ToBox2D(rigid->BodyType()) : b2_staticBody;
        const bool finite = Finite(record->pose);
        if (finite) {
            def.position = {record->pose.position.x, record->pose.position.y};
            def.angle = DegToRad(record->pose.degrees);
        } else {
            record->pose = Pose();
        }
        def.enabled = object.ActiveInHierarchy() && finite;
        if (rigid) {
            def.fixedRotation = rigid->FreezeRotation();
            def.gravityScale = rigid->FreezePosition() ? 0.0f : rigid->GravityScale();
            if (!rigid->FreezePosition()) def.linearVelocity = {rigid->Velocity().x, rigid->Velocity().y};
        }
        if (rigid) rigid->inWorld_ = true;
        if (rigid && def.type == b2_dynamicBody && !object.Get<Collider2D>()) {
            // As Box2D starts a body: a frozen one at rest.
            if (rigid->FreezePosition()) rigid->pendingVelocity_ = {0, 0};
            record->loose.emplace(def.position, def.angle, def.enabled);
        } else {
            MakeSolid(*record, def);
        }
        bodies.push_back(std::move(record));
        return *bodies.back();
    }

    std::unique_ptr<Body> NewRecord() {
        if (spareRecords.empty()) return std::make_unique<Body>();
        std::unique_ptr<Body> record = std::move(spareRecords.back());
        spareRecords.pop_back();
        std::vector<Fixture> room = std::move(record->fixtures);
        room.clear();
        *record = Body();
        record->fixtures = std::move(room);
        return record;
    }

    // The Box2D body of the record, from `def`.
    void MakeSolid(Body& b, b2BodyDef& def) {
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = world.CreateBody(&def);
        if (b.rigid) b.rigid->body_ = b.body;
    }

    // A loose body given a collider goes into Box2D as it stands.
    void Solidify(Body& b) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = b.loose->GetPosition();
        def.angle = b.loose->GetAngle();
        def.enabled = b.loose->IsEnabled();
        def.fixedRotation = b.rigid->FreezeRotation();
        def.gravityScale = b.rigid->FreezePosition() ? 0.0f : b.rigid->GravityScale();
        def.linearVelocity = {b.rigid->pendingVelocity_.x, b.rigid->pendingVelocity_.y};
        b.loose.reset();
        MakeSolid(b, def);
    }

    Body* RecordOf(const RigidBody2D& rigid) {
        if (rigid.body_) return &RecordOf(*static_cast<b2Body*>(rigid.body_));
        for (auto& b : bodies)
            if (b->rigid == &rigid) return b.get();
        return nullptr;
    }

    void AttachFixture(Body& b, Collider2D& collider) {
        const Shaped shaped(collider);
        const ShapeForm form = FormOf(shaped, b.pose.scale);
        b2PolygonShape box;
        b2CircleShape circle;
        b2Shape& shape = form.box ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle);
        Reshape(shape, form);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.isSensor = form.trigger;
        def.filter = form.filter;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider.fixture_ = b.body->CreateFixture(&def);
        b.fixtures.push_back({shaped, form});
    }

    Body* ImplicitBodyOf(const Object& object) {
        for (auto& b : bodies)
            if (!b->gone && b->object == &object && !b->rigid) return b.get();
        return nullptr;
    }

    // Removes a fixture without reporting anything; an object's own static body goes with its last one.
    void DetachFixture(Collider2D& collider) {
        Body& b = RecordOf(*FixtureOf(collider)->GetBody());
        quiet = true;
        b.body->DestroyFixture(FixtureOf(collider));
        quiet = false;
        collider.fixture_ = nullptr;
        std::erase_if(b.fixtures, [&](const Fixture& f) { return f.collider() == &collider; });
        Forget(collider);
        if (!b.rigid && b.fixtures.empty()) DestroyBody(b);
    }

    void DestroyBody(Body& b) {
        if (b.body) {
            quiet = true;
            world.DestroyBody(b.body);
            quiet = false;
        }
        for (const Fixture& f : b.fixtures) {
            f.collider()->fixture_ = nullptr;
            Forget(*f.collider());
        }
        if (b.rigid) {
            b.rigid->body_ = nullptr;
            b.rigid->inWorld_ = false;
        }
        // Taken out of the list all at once (a frame may remove thousands).
        b.gone = true;
        b.loose.reset();
        b.object = nullptr;
        b.rigid = nullptr;
        ++gone;
    }

    // Queued events of a removed collider are dropped (the pointer is about to dangle).
    void Forget(const Collider2D& collider) {
        for (Event& e : events)
            if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
    }

    // Reports leaving every zone the body (one of its colliders when only is set) overlaps. The
    // leaves go into a list whose room is kept between removals, one list per removal under way:
    // a leave's handler may remove more.
    void ReportLeaving(const Body& b, const Collider2D* only) {
        if (!b.body) return;
        if (removals == leaving.size()) leaving.emplace_back();
        std::vector<Event>& out = leaving[removals];
        out.clear();
        for (const b2ContactEdge* edge = b.body->GetContactList(); edge; edge = edge->next) {
            const b2Contact& contact = *edge->contact;
            if (!contact.IsTouching() || !IsSensorContact(contact)) continue;
            Collider2D* own = ColliderOf(contact.GetFixtureA());
            Collider2D* other = ColliderOf(contact.GetFixtureB());
            if (contact.GetFixtureA()->GetBody() != b.body) std::swap(own, other);
            if (only && own != only) continue;
            out.push_back({own, other, Kind::Exit});
        }
        ++removals;
        for (const Event& e : out) Dispatch(e);
        --removals;
    }

    // --- the step
    // Brings a body in line with its object: activity, shapes (scale and authored fields) and, for
    // transform-driven bodies or objects moved by game code, the pose.
    void Follow(Body& b) {
        if (b.loose)
            FollowWith(b, *b.loose, b.rigid->pendingVelocity_);
        else
            FollowWith(b, *b.body, b.rigid ? b.rigid->pendingVelocity_ : unused);
    }
    // For either kind of body: `velocity` is where a loose body keeps its velocity.
    template <class B>
    void FollowWith(Body& b, B& body, Vec2& velocity) {
        const Pose pose = b.Read();
        const bool active = b.object->ActiveInHierarchy() && Finite(pose);
        if (active != body.IsEnabled()) body.SetEnabled(active);
        if (!active) return;
        bool reshaped = false;
        for (Fixture& f : b.fixtures) reshaped |= Refit(f, pose.scale);
        if (reshaped && body.GetType() == b2_dynamicBody) body.ResetMassData();
        const bool driven = TransformDriven(b);
        const b2Vec2 position{pose.position.x, pose.position.y};
        const float angle = DegToRad(pose.degrees);
        const bool moved = driven ? !(body.GetPosition() == position) || body.GetAngle() != angle
                                  : !SameRigidPose(pose, b.pose);
        // Placing the body again also refreshes the broad phase after a reshape.
        if (moved || reshaped) body.SetTransform(position, angle);
        if (driven) {
            if constexpr (std::is_same_v<B, LooseBody>)
                velocity = {0, 0};
            else
                body.SetLinearVelocity({0, 0});
            body.SetAngularVelocity(0);
        }
        b.pose = pose;
    }

    // The loose bodies' step, as Box2D's for a body alone in its island.
    void StepLoose() {
        for (auto& b : bodies) {
            if (!b->loose || !b->loose->IsEnabled()) continue;
            Vec2& velocity = b->rigid->pendingVelocity_;
            b2Vec2 v{velocity.x, velocity.y};
            const float gravityScale = b->rigid->FreezePosition() ? 0.0f : b->rigid->GravityScale();
            b->loose->Step(kStepSeconds, world.GetGravity(), gravityScale, v);
            velocity = {v.x, v.y};
        }
    }

    // Returns true when the geometry changed.
    bool Refit(Fixture& f, Vec2 scale) {
        const ShapeForm form = FormOf(f.shaped, scale);
        b2Fixture& fixture = *FixtureOf(*f.collider());
        const bool geometry = !form.SameGeometry(f.form);
        if (geometry) Reshape(*fixture.GetShape(), form);
        if (form.trigger != f.form.trigger) {
            fixture.SetSensor(form.trigger);
            fixture.Refilter();
        }
        if (!form.SameFilter(f.form)) fixture.SetFilterData(form.filter);
        f.form = form;
        return geometry;
    }

    // A dynamic body moves its object; its rotation is written only when the body turned, so an
    // authored angle survives unchanged.
    static void WriteBack(Body& b) {
        const b2Vec2 position = b.loose ? b.loose->GetPosition() : b.body->GetPosition();
        const float angle = b.loose ? b.loose->GetAngle() : b.body->GetAngle();
        if (position.x != b.pose.position.x || position.y != b.pose.position.y)
            b.object->SetPosition({position.x, position.y, b.object->Position().z});
        if (angle != DegToRad(b.pose.degrees)) b.object->SetRotation(RadToDeg(angle));
        b.pose = b.Read();
    }

    static void Notify(Collider2D& self, Collider2D& other, Kind kind) {
        // By index over the behaviours there now, without copying them out (no heap work per contact);
        // a handler may add components to the object.
        const auto& behaviours = self.GetObject().Behaviours();
        const size_t count = behaviours.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = behaviours[i];
            switch (kind) {
                case Kind::Collision:
                    behaviour->OnCollisionEnter({&other.GetObject(), &self, &other});
                    break;
                case Kind::Enter:
                    behaviour->OnTriggerEnter(other);
                    break;
                case Kind::Exit:
                    behaviour->OnTriggerExit(other);
                    break;
            }
        }
    }

    // A zone hears of a visitor before the visitor hears of the zone, whatever order Box2D keeps.
    static void Dispatch(const Event& e) {
        if (!e.a || !e.b) return;
        const bool zoneFirst = e.b->isTrigger && !e.a->isTrigger;
        Collider2D& first = zoneFirst ? *e.b : *e.a;
        Collider2D& second = zoneFirst ? *e.a : *e.b;
        Notify(first, second, e.kind);
        Notify(second, first, e.kind);
    }

    // Each event is checked when its turn comes: a handler that gives an object a body moves its
    // colliders, which drops their queued events.
    void DispatchQueued() {
        for (size_t i = 0; i < events.size(); ++i) Dispatch(Event(events[i]));
        events.clear();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
    if (impl_->gone > 0) {
        size_t kept = 0;
        for (auto& b : impl_->bodies) {
            if (b->gone)
                impl_->spareRecords.push_back(std::move(b));
            else
                impl_->bodies[kept++] = std::move(b);
        }
        impl_->bodies.resize(kept);
        impl_->gone = 0;
    }
    for (auto& b : impl_->bodies) impl_->Follow(*b);
    impl_->world.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    impl_->StepLoose();
    for (auto& b : impl_->bodies)
        if (Impl::Enabled(*b) && !Impl::TransformDriven(*b)) Impl::WriteBack(*b);
    impl_->DispatchQueued();
}

void PhysicsWorld::Clear() {
    for (auto& b : impl_->bodies)
        if (!b->gone) impl_->DestroyBody(*b);
    impl_->bodies.clear();
    impl_->gone = 0;
    impl_->events.clear();
}

void PhysicsWorld::AddBody(RigidBody2D& body) {
    if (body.inWorld_) return;
    Impl::Body& record = impl_->CreateBody(body.GetObject(), &body);
    // Colliders created before the body sit on the object's own static body; they move over, leaving
    // the zones they were in and entering them again from the new body.
    for (const auto& component : body.GetObject().Components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (!collider || !collider->fixture_) continue;
        RemoveCollider(*collider);
        impl_->AttachFixture(record, *collider);
    }
}

void PhysicsWorld::RemoveBody(RigidBody2D& body) {
    Impl::Body* record = impl_->RecordOf(body);
    if (!record) return;
    impl_->ReportLeaving(*record, nullptr);
    impl_->DestroyBody(*record);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.fixture_) return;
    Object& object = collider.GetObject();
    Impl::Body* record = nullptr;
    if (RigidBody2D* rigid = object.Get<RigidBody2D>()) {
        AddBody(*rigid);
        record = impl_->RecordOf(*rigid);
        if (record->loose) impl_->Solidify(*record);
    } else {
        record = impl_->ImplicitBodyOf(object);
        if (!record) record = &impl_->CreateBody(object, nullptr);
    }
    impl_->AttachFixture(*record, collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (!collider.fixture_) return;
    const Impl::Body& record = Impl::RecordOf(*Impl::FixtureOf(collider)->GetBody());
    impl_->ReportLeaving(record, &collider);
    impl_->DetachFixture(collider);
}

std::vector<Collider2D*> PhysicsWorld::Touching(const Collider2D& collider) const {
    std::vector<Collider2D*> out;
    const b2Fixture* fixture = Impl::FixtureOf(collider);
    if (!fixture) return out;
    for (const b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (!contact.IsTouching()) continue;
        if (contact.GetFixtureA() == fixture) out.push_back(ColliderOf(contact.GetFixtureB()));
        if (contact.GetFixtureB() == fixture) out.push_back(ColliderOf(contact.GetFixtureA()));
    }
    return out;
}

}  // namespace engine

// Box2D times each step, each island of bodies (every arrow is one) and each contact's time of
// impact with gettimeofday, for a profile this engine never reads. On Linux, where Box2D is a
// shared library, these take the place of its timer, as Box2D's own timer does on the platforms
// it has no clock for. They live here, with the world that steps, so that every program linking
// the physics has them; the clock reads were a fifth of a frame's time.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
