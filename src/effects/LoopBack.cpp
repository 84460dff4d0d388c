#include "effects/LoopBack.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"

namespace vorrel {

namespace {

// The tile's x for the swordsman at px. Rounded down, not toward zero, so that left of 0 the
// tiles stay with him too.
float TileX(int no, float backSize, float px) {
    const float s = backSize;
    if (no == 1) return s * std::floor((px + s) / (s + s)) * 2;
    return s + s * std::floor(px / (s + s)) * 2;
}

}  // namespace

void LoopBack::BindFields(engine::FieldBinder& f) {
    f("_no", _no);
    f("_backSize", _backSize);
}

void LoopBack::Start() {
    _player = GetWorld().Find("PlayerObj");
    _orgY = GetObject().Position().y;
    if (!(_backSize > 0))
        GetWorld().WriteLog("LoopBack \"" + GetObject().Name() + "\": _backSize must be above 0");
}

void LoopBack::Update() {
    if (!_player || !(_backSize > 0)) return;
    GetObject().SetPosition({TileX(_no, _backSize, _player->Position().x), _orgY, 0});
}

}  // namespace vorrel
