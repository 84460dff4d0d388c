/*
 * Turns a combo count into a short pop-up. Show stores the count, then either hides the picture or
 * redraws the digits and sets the frame clock _shownFrames to 0. Update advances that clock and
 * derives scale and opacity from it, and SetAlpha gives the picture and its child sprites the same
 * opacity.
 */
#include "play/ComboManager.h"

#include <algorithm>

#include "effects/PictureRows.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "services/Util.h"

namespace vorrel {

namespace {

// The pop-up starts this much larger, settles within POP_FRAMES, stays, then fades.
constexpr float POP_SCALE = 0.35f;
constexpr int POP_FRAMES = 6;
constexpr int HOLD_FRAMES = 36;
constexpr int FADE_FRAMES = 18;
constexpr int PLACES = 3;

}  // namespace

void ComboManager::Awake() {
    _cnt = 0;
    _render = GetObject().Get<engine::SpriteRenderer>();
    _restScale = GetObject().Local().scale;
    SetAlpha(0);
}

void ComboManager::Add() {
    Show(_cnt + 1);
}

void ComboManager::Miss() {
    Show(0);
}

void ComboManager::Show(int count) {
    const bool counted = count > _cnt;
    _cnt = count;
    if (_cnt < SHOWN_FROM) {
        // With the clock at its end, 60 frames, Update returns at once and cannot bring a hidden
        // count back.
        _shownFrames = POP_FRAMES + HOLD_FRAMES + FADE_FRAMES;
        SetAlpha(0);
        return;
    }
    // A count that did not grow leaves the pop-up to run out instead of starting it again.
    if (!counted) return;
    ShowDigits(GetWorld(), Util::COMBO_DIGIT, _cnt, PLACES, DigitAlign::Left);
    _shownFrames = 0;
    SetAlpha(1);
}

void ComboManager::Update() {
    if (_shownFrames >= POP_FRAMES + HOLD_FRAMES + FADE_FRAMES) return;
    ++_shownFrames;
    // Frame 1 gives 1 + 0.35 * 5/6, about 1.29; from frame 6 on, max holds it at 1.
    const float pop = 1 + POP_SCALE * std::max(0.0f, 1 - static_cast<float>(_shownFrames) / POP_FRAMES);
    GetObject().SetLocalScale({_restScale.x * pop, _restScale.y * pop, _restScale.z});
    // Zero or less up to frame 42; frame 51 gives 9, so half opacity, and frame 60 gives none.
    const int fading = _shownFrames - POP_FRAMES - HOLD_FRAMES;
    SetAlpha(fading <= 0 ? 1 : 1 - static_cast<float>(fading) / FADE_FRAMES);
}

float ComboManager::Alpha() const {
    return _render ? _render->color.a : 0;
}

void ComboManager::SetAlpha(float alpha) {
    if (_render) _render->color.a = alpha;
    for (engine::Object* child : GetObject().Children())
        if (auto* sprite = child->Get<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

}  // namespace vorrel
