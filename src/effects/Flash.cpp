/*
 * Keeps a picture invisible until Show gives it an opacity, then Update lowers that opacity and
 * grows the object frame by frame until it reaches 0. The opacity is itself the running state,
 * with no timer or flag beside it.
 */
#include "effects/Flash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"

namespace vorrel {

void Flash::Awake() {
    _restScale = GetObject().Local().scale;
    if (engine::Color* tint = Tint()) tint->a = 0;
}

engine::Color* Flash::Tint() const {
    if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) return &sprite->color;
    if (auto* image = GetObject().Get<engine::UiImage>()) return &image->color;
    return nullptr;
}

float Flash::Alpha() const {
    const engine::Color* tint = Tint();
    return tint ? tint->a : 0;
}

void Flash::Show(float alpha) {
    if (engine::Color* tint = Tint()) tint->a = alpha;
    const float sign = GetObject().Local().scale.x < 0 ? -1.0f : 1.0f;
    // Starts again from the size saved in Awake, or the growth of earlier flashes would add up.
    GetObject().SetLocalScale({sign * std::abs(_restScale.x), _restScale.y, _restScale.z});
}

void Flash::Update() {
    engine::Color* tint = Tint();
    if (!tint || tint->a <= 0) return;
    // From 1 with a _fade of 0.25 this gives 0.75, 0.5, 0.25 and 0.
    tint->a = std::max(0.0f, tint->a - _fade);
    const engine::Vec3 s = GetObject().Local().scale;
    const float sign = s.x < 0 ? -1.0f : 1.0f;
    // A mirrored x has to move away from 0 to grow: with a _grow of 0.1, -1 becomes -1.1.
    GetObject().SetLocalScale({s.x + sign * _grow, s.y + _grow, s.z});
}

}  // namespace vorrel
