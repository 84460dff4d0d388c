/*
 * Pops a banner up by stepping its x and y scale: DispMoji activates the object and starts the
 * growth, and Update then turns it to shrinking and finally to rest.
 */
#include "effects/MojiManager.h"

#include "engine/core/Object.h"

namespace vorrel {

const int MojiManager::ST_NONE = 0;
const int MojiManager::ST_UP = 1;
const int MojiManager::ST_DOWN = 2;

namespace {
constexpr float GROW_STEP = 0.03f;
constexpr float SHRINK_STEP = 0.02f;
constexpr float GROW_UNTIL = 1.23f;
constexpr float SHRINK_UNTIL = 1.2f;
}  // namespace

void MojiManager::Awake() {
    _st = ST_NONE;
}

void MojiManager::Update() {
    engine::Vec3& scale = GetObject().Local().scale;
    // The state changes on the scale read before this frame's step, so the banner overshoots.
    const float s = scale.x;
    if (_st == ST_UP) {
        scale.x += GROW_STEP;
        scale.y += GROW_STEP;
        // From 1, the ninth frame reads 1.24 and still grows it to 1.27. Shrinking then passes
        // 1.25, 1.23, 1.21 and 1.19, and one last step leaves it at 1.17.
        if (s > GROW_UNTIL) _st = ST_DOWN;
    } else if (_st == ST_DOWN) {
        scale.x -= SHRINK_STEP;
        scale.y -= SHRINK_STEP;
        if (s < SHRINK_UNTIL) _st = ST_NONE;
    }
}

void MojiManager::DispMoji() {
    GetObject().SetActive(true);
    _st = ST_UP;
}

void MojiManager::HideMoji() {
    // The next pop-up grows from this scale, not from the last resting size.
    GetObject().SetLocalScale({1, 1, 0});
    GetObject().SetActive(false);
}

}  // namespace vorrel
