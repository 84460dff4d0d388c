#include "effects/Flinch.h"

#include "effects/Ease.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

namespace {

// How far the red of a fresh hit takes green and blue out of the picture.
constexpr float BLUSH = 0.55f;

}  // namespace

void Flinch::Show() {
    if (auto* animator = GetObject().Get<engine::Animator>()) animator->Hold(_clip, _frames);
    _frame = 0;
    Apply(1);
}

void Flinch::Update() {
    if (!Showing()) return;
    ++_frame;
    Apply(1 - EaseOut(static_cast<float>(_frame) / static_cast<float>(_frames)));
}

// `left`: how much of the flinch is left, from 1 at the hit to 0 at rest.
void Flinch::Apply(float left) {
    auto* sprite = GetObject().Get<engine::SpriteRenderer>();
    if (!sprite) return;
    const float back = GetObject().WorldScale().x < 0 ? 1.0f : -1.0f;
    sprite->drawOffset.x = back * _recoil * left;
    sprite->color.g = sprite->color.b = 1 - BLUSH * left;
}

}  // namespace vorrel
