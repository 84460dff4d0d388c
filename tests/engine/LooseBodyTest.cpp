// A dynamic body without a collider is moved by the physics adapter, not by Box2D: to the bit as
// Box2D moves the same body, step after step, however it is pushed, placed, pulled or stopped; and
// given to Box2D later, it goes on as if it had been there all along.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/LooseBody.h"

namespace {

using engine::LooseBody;

constexpr float kStep = 1.0f / 60;
constexpr float kGravityY = -9.81f;

// Compares floats by their bit pattern: 0.0f and -0.0f are equal to ==, but not here, so a lost
// sign of zero fails the test.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// What happens to the body before a step.
struct Push {
    int step;
    b2Vec2 velocity;  // set as the game sets it
};
struct Place {
    int step;
    b2Vec2 position;
    float angle;
};

// An entry whose step is i takes effect just before step i, the pushes ahead of the places. The
// default of 600 steps is ten seconds at kStep.
struct Motion {
    std::string name;
    b2Vec2 start;
    float angle;
    b2Vec2 velocity;
    float gravityScale;
    std::vector<Push> pushes;
    std::vector<Place> places;
    int steps = 600;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw bytes.
void PrintTo(const Motion& m, std::ostream* out) {
    *out << m.name;
}

class LooseBodyMoves : public ::testing::TestWithParam<Motion> {};

TEST_P(LooseBodyMoves, AsBox2DMovesABodyWithoutFixtures) {
    const Motion& m = GetParam();
    b2World world(b2Vec2(0, kGravityY));
    // Box2D stops moving a sleeping body and zeroes its velocity, which would end the comparison
    // for a slow one.
    world.SetAllowSleeping(false);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = m.start;
    def.angle = m.angle;
    def.fixedRotation = true;
    def.gravityScale = m.gravityScale;
    def.linearVelocity = m.velocity;
    b2Body* body = world.CreateBody(&def);
    LooseBody loose(m.start, m.angle, true);
    // The caller keeps the loose body's velocity: Step reads v and writes back what gravity and
    // the speed cap make of it, so v is compared with Box2D's velocity below.
    b2Vec2 v = m.velocity;
    for (int i = 0; i < m.steps; ++i) {
        // The assignment inside the call gives both bodies the same new velocity.
        for (const Push& p : m.pushes)
            if (p.step == i) body->SetLinearVelocity(v = p.velocity);
        for (const Place& p : m.places)
            if (p.step == i) {
                body->SetTransform(p.position, p.angle);
                loose.SetTransform(p.position, p.angle);
            }
        // Nothing touches or joins this body, so the 8 and 3 solver iterations have nothing to
        // solve.
        world.Step(kStep, 8, 3);
        loose.Step(kStep, world.GetGravity(), m.gravityScale, v);
        const b2Vec2 expected = body->GetPosition();
        ASSERT_EQ(Bits(loose.GetPosition().x), Bits(expected.x)) << "step " << i;
        ASSERT_EQ(Bits(loose.GetPosition().y), Bits(expected.y)) << "step " << i;
        ASSERT_EQ(Bits(loose.GetAngle()), Bits(body->GetAngle())) << "step " << i;
        ASSERT_EQ(Bits(v.x), Bits(body->GetLinearVelocity().x)) << "step " << i;
        ASSERT_EQ(Bits(v.y), Bits(body->GetLinearVelocity().y)) << "step " << i;
    }
}

// Box2D moves a body at most 2 units a step and scales its velocity down to fit: (300, -200) would
// go about 6 units in 1/60 s, so that row checks the cap. The rows with -0.0f check that the sign
// of zero comes through a start, a push and a placement.
INSTANTIATE_TEST_SUITE_P(
    Motions, LooseBodyMoves,
    ::testing::Values(Motion{"DriftingCloud", {-3.2f, 4.1f}, 0, {0.35f, 0}, 0, {}, {}},
                      Motion{"BobbingBird",
                             {1.7f, 2.9f},
                             0.3f,
                             {0, 0.21f},
                             0,
                             {{90, {0, -0.21f}}, {180, {0, 0.21f}}, {270, {0.05f, -0.3f}}},
                             {}},
                      Motion{"Falling", {0, 6}, 0, {0.5f, 0}, 1.5f, {}, {}},
                      Motion{"FasterThanAStepAllows", {0, 0}, 0, {300, -200}, 0, {}, {}, 60},
                      Motion{"PlacedByTheGame",
                             {2, 2},
                             1.0f,
                             {-0.4f, 0.1f},
                             0,
                             {},
                             {{10, {-0.0f, 3.5f}, 0.0f}, {200, {5.25f, -1.125f}, -2.5f}}},
                      Motion{"FromNegativeZero", {-0.0f, -0.0f}, -0.0f, {-0.0f, 0}, 0, {{5, {0, -0.0f}}}, {}},
                      Motion{"Stopped", {1, 1}, 0, {0.7f, 0.7f}, 0, {{100, {0, 0}}}, {}}),
    [](const auto& test) { return test.param.name; });

TEST(LooseBody, HandedToBox2DGoesOnAsIfItHadBeenThereAllAlong) {
    // laterWorld lends its gravity to the loose body and is not stepped until the body has been
    // handed over.
    b2World alongWorld(b2Vec2(0, kGravityY)), laterWorld(b2Vec2(0, kGravityY));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {-1.25f, 3};
    def.fixedRotation = true;
    def.gravityScale = 0.5f;
    def.linearVelocity = {0.8f, 0.1f};
    b2Body* along = alongWorld.CreateBody(&def);
    LooseBody loose(def.position, def.angle, true);
    b2Vec2 v = def.linearVelocity;
    for (int i = 0; i < 137; ++i) {
        alongWorld.Step(kStep, 8, 3);
        loose.Step(kStep, laterWorld.GetGravity(), def.gravityScale, v);
    }
    // Position, angle and velocity are what 137 steps have changed; gravity scale and fixed
    // rotation are still in def from the start.
    def.position = loose.GetPosition();
    def.angle = loose.GetAngle();
    def.linearVelocity = v;
    b2Body* later = laterWorld.CreateBody(&def);
    for (int i = 0; i < 300; ++i) {
        alongWorld.Step(kStep, 8, 3);
        laterWorld.Step(kStep, 8, 3);
        ASSERT_EQ(Bits(later->GetPosition().x), Bits(along->GetPosition().x)) << i;
        ASSERT_EQ(Bits(later->GetPosition().y), Bits(along->GetPosition().y)) << i;
    }
}

}  // namespace
