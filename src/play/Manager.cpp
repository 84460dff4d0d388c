#include "play/Manager.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "play/Feedback.h"
#include "play/GameLayer.h"
#include "services/Util.h"

namespace vorrel {

void Manager::Awake() {
    _isEnd = false;
}

void Manager::Start() {
    _gageObj = GetWorld().Find(Util::GAGE_BLACK);
    _gageObj->SetLocalScale({0, 1, 1});
}

void Manager::HitArrow() {
    if (_isEnd) return;
    const float before = _gageObj->Local().scale.x;
    float x = before + 1 / MAX_HP;
    if (x >= 1) {
        _isEnd = true;
        GetWorld().Find(Util::GAME_CAMERA)->Get<GameLayer>()->Miss();
        x = 1;
    }
    _gageObj->SetLocalScale({x, 1, 1});
    ShowHit(GetEngine(), before, x);
}

}  // namespace vorrel
