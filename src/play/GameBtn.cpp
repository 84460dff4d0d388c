/*
 * Passes each button's call, with isPush unchanged, to the stage controller that Start looks up
 * once on the camera object; without a controller the buttons do nothing.
 */
#include "play/GameBtn.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "play/GameLayer.h"
#include "services/Util.h"

namespace vorrel {

void GameBtn::Start() {
    _gameLayer = GetWorld().Find<GameLayer>(Util::GAME_CAMERA);
}

void GameBtn::Btn1(bool isPush) {
    if (_gameLayer) _gameLayer->Btn1(isPush);
}
void GameBtn::Btn2(bool isPush) {
    if (_gameLayer) _gameLayer->Btn2(isPush);
}
void GameBtn::Btn3(bool isPush) {
    if (_gameLayer) _gameLayer->Btn3(isPush);
}
void GameBtn::Btn4(bool isPush) {
    if (_gameLayer) _gameLayer->Btn4(isPush);
}

}  // namespace vorrel
