/*
 * Play records each child's resting height and opacity once, then sets the start pose; Update
 * advances the frame count and Apply recomputes every pose from that record, not from the last
 * frame. Records and children are matched by index, so the order of the children must not change
 * after the first Play.
 */
#include "effects/SlideIn.h"

#include "effects/Ease.h"
#include "engine/core/Object.h"
#include "engine/render/Ui.h"

namespace vorrel {

namespace {

engine::Color* Tint(engine::Object& o) {
    auto* image = o.Get<engine::UiImage>();
    return image ? &image->color : nullptr;
}

}  // namespace

void SlideIn::Play() {
    // Taken once, at rest: a second showing starts again from the same places.
    if (_rest.empty())
        for (engine::Object* child : GetObject().Children()) {
            const engine::Color* tint = Tint(*child);
            _rest.push_back({child->Local().position.y, tint ? tint->a : 1.0f});
        }
    _frame = 0;
    Apply(0);
}

void SlideIn::Update() {
    if (!Playing()) return;
    ++_frame;
    Apply(static_cast<float>(_frame) / static_cast<float>(_frames));
}

void SlideIn::Apply(float share) {
    const float eased = EaseOut(share);
    const auto& children = GetObject().Children();
    // The bound on `_rest` leaves children added later alone, and makes Apply do nothing while
    // Play has not yet filled it.
    for (size_t i = 0; i < children.size() && i < _rest.size(); ++i) {
        engine::Object& child = *children[i];
        if (engine::Color* tint = Tint(child)) tint->a = _rest[i].alpha * eased;
        if (child.Name() == _fadeOnly) continue;
        const engine::Vec3 p = child.Local().position;
        // With `_rise` 60 and eased at 0.25, the child stands 45 below its place.
        child.SetLocalPosition({p.x, _rest[i].y - _rise * (1 - eased), p.z});
    }
}

}  // namespace vorrel
