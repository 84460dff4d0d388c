#include "effects/FilterObj.h"

#include "engine/core/Object.h"

namespace vorrel {

void FilterObj::Awake() {
    _image = GetObject().Get<engine::UiImage>();
    GetObject().SetLocalPosition({0, 0, 0});
    _st = ST_END;
}

void FilterObj::StartFilter() {
    _st = ST_START;
}

void FilterObj::EndFilter() {
    _st = ST_END;
}

bool FilterObj::IsFilter() const {
    return _image && _image->color.a > 0.01f;
}

void FilterObj::Update() {
    if (!_image) return;
    float a = _image->color.a;
    if (_st == ST_END) {
        a -= COLOR_SPEED;
        if (a < 0) {
            a = 0;
            _st = ST_NONE;
        }
    } else if (_st == ST_START) {
        a += COLOR_SPEED;
        if (a > 1) {
            a = 1;
            _st = ST_BLACK;
        }
    }
    // The tint goes back to white, so the filter shows the colour of its own picture.
    _image->color = {1, 1, 1, a};
}

}  // namespace vorrel
