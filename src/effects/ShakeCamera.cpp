/*
 * Lifts and lowers a camera by a fixed step per frame: Move starts the rise, and Update turns it
 * round above TOP and ends it at height 0.
 */
#include "effects/ShakeCamera.h"

#include "engine/core/Object.h"

namespace vorrel {

void ShakeCamera::Awake() {
    _cam = GetObject().Get<engine::Camera>();
}

void ShakeCamera::Move() {
    _st = ST_UP;
}

void ShakeCamera::Update() {
    if (!_cam) return;
    engine::Object& camera = _cam->GetObject();
    const engine::Vec3 position = camera.Position();
    float y = position.y;
    if (_st == ST_UP) {
        y += STEP;
        if (y > TOP) _st = ST_DOWN;
    } else if (_st == ST_DOWN) {
        y -= STEP;
        if (y <= 0) {
            y = 0;
            _st = ST_NONE;
        }
    } else {
        // At rest nothing is written, so the camera's position stays as others set it.
        return;
    }
    camera.SetPosition({position.x, y, DEPTH});
}

}  // namespace vorrel
