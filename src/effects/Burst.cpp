#include "effects/Burst.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

namespace {

constexpr float SPIN = 17;  // degrees a frame, turning one way or the other by turns

void SetAlpha(engine::Object& o, float alpha) {
    if (auto* sprite = o.Get<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

}  // namespace

void Burst::Play() {
    const auto& pieces = GetObject().Children();
    _velocity.clear();
    const size_t n = pieces.size();
    for (size_t i = 0; i < n; ++i) {
        const float share = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        const float degrees = _aim - _spread + 2 * _spread * share;
        // Faster and slower by turns, so that the pieces do not fly out as one ring.
        const float speed = _speed * (i % 2 == 0 ? 1.0f : 0.65f);
        _velocity.push_back(
            {speed * std::cos(engine::DegToRad(degrees)), speed * std::sin(engine::DegToRad(degrees))});
        pieces[i]->SetLocalPosition({0, 0, 0});
        SetAlpha(*pieces[i], 1);
    }
    _frame = 0;
}

void Burst::Awake() {
    _velocity.reserve(GetObject().Children().size());
}

void Burst::Update() {
    if (!Playing()) return;
    ++_frame;
    // World down in the object's own axes.
    const float theta = engine::DegToRad(GetObject().Rotation());
    const engine::Vec2 down{-std::sin(theta), -std::cos(theta)};
    const float alpha = 1 - static_cast<float>(_frame) / static_cast<float>(_frames);
    const auto& pieces = GetObject().Children();
    for (size_t i = 0; i < pieces.size() && i < _velocity.size(); ++i) {
        engine::Vec2& v = _velocity[i];
        v = {v.x + _fall * down.x, v.y + _fall * down.y};
        engine::Transform& t = pieces[i]->Local();
        pieces[i]->SetLocalPosition({t.position.x + v.x, t.position.y + v.y, t.position.z});
        pieces[i]->SetLocalRotation(t.rotation + (i % 2 == 0 ? SPIN : -SPIN));
        SetAlpha(*pieces[i], alpha);
    }
}

}  // namespace vorrel
