/*
 * Show records the resting look once and puts the widget at its enlarged, clear start; Update then
 * counts frames and Apply derives scale and opacity from that record, so repeated showings never
 * build on a half-finished one.
 */
#include "effects/PopIn.h"

#include <algorithm>

#include "effects/Ease.h"
#include "engine/core/Object.h"
#include "engine/render/Ui.h"

namespace vorrel {

void PopIn::Show(const std::string& picture) {
    auto* image = GetObject().Get<engine::UiImage>();
    // Taken at the first showing (the widget may be shown before its creation step has run).
    if (!_rest) _rest = Rest{GetObject().Local().scale, image ? image->color.a : 1.0f};
    if (image) image->picture.name = picture;
    _frame = 0;
    Apply(0);
}

void PopIn::Update() {
    // An empty `_rest` means Show has not run yet, and Apply reads it unchecked.
    if (!_rest || _frame >= _frames) return;
    ++_frame;
    Apply(static_cast<float>(_frame) / static_cast<float>(_frames));
}

void PopIn::Apply(float share) {
    const float eased = EaseOut(share);
    // With `_grow` 1.8 and eased at 0.5, k is 1.8 + (-0.8) * 0.5 = 1.4; the opacity is already
    // full by then.
    const float k = _grow + (1 - _grow) * eased;
    const engine::Vec3 s = _rest->scale;
    GetObject().SetLocalScale({s.x * k, s.y * k, s.z});
    if (auto* image = GetObject().Get<engine::UiImage>())
        image->color.a = _rest->alpha * std::min(1.0f, 2 * eased);
}

}  // namespace vorrel
