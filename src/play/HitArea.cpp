#include "play/HitArea.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "play/ArrowObj.h"
#include "services/Util.h"

namespace vorrel {

void HitArea::Awake() {
    _arrowList.clear();
}

void HitArea::OnTriggerEnter(engine::Collider2D& other) {
    engine::Object& object = other.GetObject();
    if (!object.CompareTag(Util::TAG_ARROW)) return;
    if (ArrowObj* arrow = object.Get<ArrowObj>()) _arrowList.push_back(arrow);
}

void HitArea::OnTriggerExit(engine::Collider2D& other) {
    if (ArrowObj* arrow = other.GetObject().Get<ArrowObj>()) RemoveFirst(arrow);
}

void HitArea::RemoveFirst(ArrowObj* arrow) {
    const auto it = std::find(_arrowList.begin(), _arrowList.end(), arrow);
    if (it != _arrowList.end()) _arrowList.erase(it);
}

bool HitArea::Swing() {
    // A swing has no duration: it cuts what is inside at this instant (copied into room kept from
    // one swing to the next).
    std::vector<ArrowObj*>& inside = _swung;
    inside.assign(_arrowList.begin(), _arrowList.end());
    // Arrows already stuck in him or already cut are let go without a sound of their own, so the
    // swing is heard unless a flying arrow is cut.
    bool cut = false;
    for (ArrowObj* arrow : inside) {
        RemoveFirst(arrow);
        cut = cut || arrow->IsFlying();
        arrow->BreakArrow();
    }
    return cut;
}

}  // namespace vorrel
