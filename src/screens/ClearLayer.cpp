/*
 * Runs the ending as a small state machine: Start plays the applause and schedules Zan, which
 * makes the cut and starts the frame count, and Update then moves the background by that count.
 * Everything is looked up by name, and a missing object just leaves out its part.
 */
#include "screens/ClearLayer.h"

#include <string>

#include "effects/ClearP.h"
#include "effects/Flash.h"
#include "engine/app/Engine.h"
#include "engine/sdk/Analytics.h"
#include "services/AudioManager.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

void ClearLayer::Awake() {
    LayerBase::Awake();
    _st = ST_NONE;
    _zanCnt = 0;
}

void ClearLayer::Start() {
    PlaySound(GetEngine(), &AudioManager::SoundClap);
    if (Util::DEBUG_AD == 0) LogClear();
    _back = GetWorld().Find(Util::BACK_OBJ);
    Invoke(&ClearLayer::Zan, CUT_DELAY);
}

// The event carries the progress reached, 21 once the last stage is cleared.
void ClearLayer::LogClear() {
    engine::Engine& engine = GetEngine();
    const int reached = Settings(engine).MaxStageNo();
    engine.GetAnalytics().LogEvent(std::string(Util::APP_NAME) + "_clear_" + std::to_string(reached), "Awake",
                                   1.0);
}

void ClearLayer::Zan() {
    _st = ST_ZAN_1;
    if (auto* figure = GetWorld().Find<ClearP>(Util::PLAYER_OBJ)) figure->Zan();
    if (auto* flash = GetWorld().Find<Flash>(Util::SLASH_LINE)) flash->Show(1);
}

// The speeds are subtracted, so positive values move the background towards negative x and y.
void ClearLayer::MoveBack(float speedX, float speedY) {
    if (!_back) return;
    const engine::Vec3 p = _back->Position();
    _back->SetPosition({p.x - speedX, p.y - speedY, p.z});
}

void ClearLayer::Update() {
    BackOnEscape();
    if (_st == ST_NONE) return;
    // Never reset between states, so both limits count from the cut: frames 1 to 60 hold still,
    // frame 61 switches to the slow drift, frames 62 to 121 move by SPEED_X, and from 122 on the
    // step is four times as long.
    _zanCnt++;
    if (_st == ST_ZAN_3) {
        MoveBack(SPEED_X * FAST, SPEED_Y * FAST);
    } else if (_st == ST_ZAN_2) {
        MoveBack(SPEED_X, SPEED_Y);
        if (_zanCnt > SLOW_FRAMES) _st = ST_ZAN_3;
    } else if (_st == ST_ZAN_1) {
        if (_zanCnt > HOLD_FRAMES) {
            _st = ST_ZAN_2;
            // The way on shows once the scene has begun to drift.
            if (engine::Object* buttons = GetWorld().Find(Util::END_BUTTONS)) buttons->SetActive(true);
        }
    }
}

}  // namespace vorrel
