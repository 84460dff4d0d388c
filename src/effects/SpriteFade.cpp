#include "effects/SpriteFade.h"

#include "engine/core/Object.h"

namespace vorrel {

void SpriteFade::Awake() {
    _render = GetObject().Get<engine::SpriteRenderer>();
}

void SpriteFade::StartAction(int preCnt, int cnt) {
    _isStart = true;
    _cnt = cnt;
    _preCnt = preCnt;
    _preCntNow = 0;
    if (_render) _render->color.a = from_;
}

void SpriteFade::Update() {
    if (!_isStart || !_render) return;
    _preCntNow++;
    if (_preCntNow <= _preCnt) return;
    // IEEE division: a count of 0 gives an infinite step, which lands on the end at once.
    const float step = (to_ - from_) / static_cast<float>(_cnt);
    float a = _render->color.a + step;
    if (Reached(a)) {
        a = to_;
        _isStart = false;
    }
    _render->color.a = a;
}

}  // namespace vorrel
