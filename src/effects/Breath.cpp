#include "effects/Breath.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

namespace {

constexpr float TWO_PI = 6.2831853f;

}  // namespace

void Breath::Update() {
    auto* sprite = GetObject().Get<engine::SpriteRenderer>();
    if (!sprite) return;
    ++_frame;
    float sink = 0;
    if (_picture.empty() || sprite->picture.name == _picture) {
        const float turn = static_cast<float>(_frame) / (_period * engine::kFrameRate);
        sink = _depth * 0.5f * (1 - std::cos(TWO_PI * turn));
    }
    // Scaled about its middle, then lowered by what its feet rose: they stay on the ground.
    sprite->drawScale.y = 1 - sink;
    sprite->drawOffset.y = -_feet * std::abs(GetObject().WorldScale().y) * sink;
}

}  // namespace vorrel
