#pragma once

#include <box2d/box2d.h>

namespace engine {

// A dynamic body without a collider meets nothing, so it is moved here rather than by Box2D, which
// solves an island for every such body each step (a scene's drifting clouds and birds). It holds
// what Box2D holds of such a body and moves it as Box2D moves a body alone in its island: Box2D's
// own inline arithmetic on the same numbers in the same order (b2Body::SetTransform,
// b2Island::Solve, b2Body::SynchronizeTransform; without a fixture it has no mass, so gravity does
// not pull it, no inertia and no force), so the
// same frames come out. Its members are named as Box2D's body's methods, which the adapter calls on
// either kind.
class LooseBody {
  public:
    LooseBody(const b2Vec2& position, float angle, bool enabled) : enabled_(enabled) {
        xf_.p = position;
        xf_.q.Set(angle);
        c_ = xf_.p;
        a_ = angle;
    }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    b2BodyType GetType() const { return b2_dynamicBody; }
    const b2Vec2& GetPosition() const { return xf_.p; }
    float GetAngle() const { return a_; }
    void SetTransform(const b2Vec2& position, float angle) {
        xf_.q.Set(angle);
        xf_.p = position;
        c_ = b2Mul(xf_, kLocalCenter);
        a_ = angle;
    }
    void SetAngularVelocity(float w) { w_ = w; }
    void ResetMassData() {}

    // One step of `h` seconds; `v` is the body's velocity, read and written back.
    void Step(float h, const b2Vec2& gravity, float gravityScale, b2Vec2& v) {
        b2Vec2 c = c_;
        float a = a_;
        float w = w_;
        v += h * kInvMass * (gravityScale * kMass * gravity + kForce);
        w += h * kInvI * kTorque;
        v *= 1.0f / (1.0f + h * kDamping);
        w *= 1.0f / (1.0f + h * kDamping);
        const b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            const float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
        }
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            const float ratio = b2_maxRotation / b2Abs(rotation);
            w *= ratio;
        }
        c += h * v;
        a += h * w;
        c_ = c;
        a_ = a;
        w_ = w;
        xf_.q.Set(a_);
        xf_.p = c_ - b2Mul(xf_.q, kLocalCenter);
    }

  private:
    // What Box2D 2.4 gives a dynamic body without fixtures.
    static constexpr float kMass = 0.0f, kInvMass = 0.0f, kInvI = 0.0f, kTorque = 0.0f, kDamping = 0.0f;
    static inline const b2Vec2 kForce{0.0f, 0.0f};
    static inline const b2Vec2 kLocalCenter{0.0f, 0.0f};

    b2Transform xf_;
    b2Vec2 c_;     // the sweep's centre
    float a_;      // and angle
    float w_ = 0;  // angular velocity
    bool enabled_;
};

}  // namespace engine
