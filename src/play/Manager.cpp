/*
 * Adds up the loss hit by hit and shows it as the black bar's horizontal scale, until it reaches 1
 * and the gauge is spent.
 */
#include "play/Manager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "services/Util.h"

namespace vorrel {

void Manager::Awake() {
    _isEnd = false;
    _loss = 0;
}

void Manager::Start() {
    _gageObj = GetWorld().Find(Util::GAGE_BLACK);
    if (_gageObj) _gageObj->SetLocalScale({0, 1, 1});
}

void Manager::HitArrow() {
    if (_isEnd) return;
    // MAX_HP is a float, so this adds 0.2; integer division would add 0.
    _loss += 1 / MAX_HP;
    if (_loss >= 1) {
        _isEnd = true;
        _loss = 1;
    }
    if (_gageObj) _gageObj->SetLocalScale({_loss, 1, 1});
}

}  // namespace vorrel
