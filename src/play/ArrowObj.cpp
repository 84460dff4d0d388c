#include "play/ArrowObj.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "play/GameLayer.h"
#include "play/Manager.h"
#include "services/AudioManager.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float LIFE_SECONDS = 10.0f;
// A stuck arrow stays whole for this many frames before it fades.
constexpr int HIT_SHOW_FRAMES = 50;
constexpr float HIT_FADE_STEP = -0.02f;
constexpr float BREAK_FADE_STEP = -0.05f;
// The pieces of a cut arrow bounce back the way it came, slightly upwards.
constexpr float BREAK_SPEED_X = 0.3f;
constexpr float BREAK_SPEED_Y = 0.7f;
constexpr float CLEAR_DELAY = 1.0f;

}  // namespace

void ArrowObj::Awake() {
    _isHit = false;
    _isBreak = false;
    _isLast = false;
    _rigid = GetObject().Get<engine::RigidBody2D>();
    _render = GetObject().Get<engine::SpriteRenderer>();
}

float ArrowObj::Angle() const {
    return GetObject().Rotation();
}

void ArrowObj::ShotArrow(float power) {
    const float theta = engine::DegToRad(Angle());
    _rigid->SetVelocity({std::cos(theta) * power, std::sin(theta) * power});
    _rigid->SetFreezeRotation(true);
    Invoke(&ArrowObj::DesroyArrow, LIFE_SECONDS);
}

void ArrowObj::LastArrow() {
    _isLast = true;
}

void ArrowObj::OnCollisionEnter(const engine::Collision& collision) {
    if (_isHit || _isBreak) return;
    engine::Object& other = *collision.other;
    if (other.CompareTag(Util::TAG_PLAYER)) {
        _isHit = true;
        PlaySound(GetEngine(), &AudioManager::SoundHit);
        _rigid->SetFreezePosition(true);
        _rigid->SetFreezeRotation(true);
        // It turns with the swordsman when he faces the other way.
        GetObject().SetParent(&other);
        GetEngine().Find(Util::GAME_CANVAS)->Get<Manager>()->HitArrow();
    } else if (other.CompareTag(Util::TAG_TREE)) {
        _isHit = true;
        PlaySound(GetEngine(), &AudioManager::SoundWood);
        _rigid->SetFreezePosition(true);
        _rigid->SetFreezeRotation(true);
    }
    if (_isLast) EndArrow();
}

void ArrowObj::EndArrow() {
    GetEngine().Find(Util::GAME_CAMERA)->Get<GameLayer>()->Clear(CLEAR_DELAY);
}

void ArrowObj::BreakArrow() {
    if (_isHit || _isBreak) return;
    PlaySound(GetEngine(), &AudioManager::SoundZan);
    _render->picture = _imgBreak;
    _isBreak = true;
    const float a = Angle();
    const float vx = (a > 90 && a < 270) ? BREAK_SPEED_X : -BREAK_SPEED_X;
    _rigid->SetVelocity({vx, BREAK_SPEED_Y});
    if (_isLast) EndArrow();
}

void ArrowObj::Update() {
    float step = 0;
    if (_isHit) {
        ++_hitCnt;
        if (_hitCnt < HIT_SHOW_FRAMES) return;
        step = HIT_FADE_STEP;
    } else if (_isBreak) {
        step = BREAK_FADE_STEP;
    } else {
        return;
    }
    const float alpha = _render->color.a + step;
    if (alpha <= 0) {
        _isHit = false;
        GetEngine().Destroy(&GetObject());
        return;
    }
    _render->color.a = alpha;
}

void ArrowObj::DesroyArrow() {
    if (!_isHit && !_isBreak) GetEngine().Destroy(&GetObject());
}

}  // namespace vorrel
