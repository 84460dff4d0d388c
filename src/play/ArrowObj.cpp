#include "play/ArrowObj.h"

#include <algorithm>
#include <cmath>

#include "effects/Burst.h"
#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "play/GameLayer.h"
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
// The head half flies on along the arrow and tumbles; the spark flares and fades faster.
constexpr float HEAD_SPEED = 0.035f;  // units a frame, along the arrow
constexpr float HEAD_DROP = 0.012f;   // units a frame, down
constexpr float HEAD_SPIN = -9.0f;    // degrees a frame
constexpr float SPARK_FADE = -0.1f;
constexpr float SPARK_GROW = 0.06f;

}  // namespace

void ArrowObj::Awake() {
    _isHit = false;
    _isBreak = false;
    _isLast = false;
    _rigid = GetObject().Get<engine::RigidBody2D>();
    _render = GetObject().Get<engine::SpriteRenderer>();
    _head = GetObject().FindChild(Util::ARROW_HEAD);
    _spark = GetObject().FindChild(Util::CUT_SPARK);
    engine::Object* chips = GetObject().FindChild(Util::CUT_CHIPS);
    _chips = chips ? chips->Get<Burst>() : nullptr;
    _gameLayer = GetWorld().Find<GameLayer>(Util::GAME_CAMERA);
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
    } else if (other.CompareTag(Util::TAG_TREE)) {
        _isHit = true;
        PlaySound(GetEngine(), &AudioManager::SoundWood);
        _rigid->SetFreezePosition(true);
        _rigid->SetFreezeRotation(true);
    }
    if (_isHit && _gameLayer) _gameLayer->ArrowStuck(other.CompareTag(Util::TAG_PLAYER));
    if (_isLast) EndArrow();
}

void ArrowObj::EndArrow() {
    if (_gameLayer) _gameLayer->LastArrowDone();
}

void ArrowObj::BreakArrow() {
    if (_isHit || _isBreak) return;
    if (_gameLayer) _gameLayer->ArrowCut();
    PlaySound(GetEngine(), &AudioManager::SoundZan, _gameLayer ? _gameLayer->Tally().Combo() : 1);
    _render->picture = _imgBreak;
    _isBreak = true;
    for (engine::Object* piece : {_head, _spark})
        if (piece)
            if (auto* sprite = piece->Get<engine::SpriteRenderer>()) sprite->color.a = 1;
    if (_chips) _chips->Play();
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
        ThrowPieces();
    } else {
        return;
    }
    const float alpha = _render->color.a + step;
    if (alpha <= 0) {
        _isHit = false;
        GetWorld().Destroy(&GetObject());
        return;
    }
    _render->color.a = alpha;
}

void ArrowObj::ThrowPieces() {
    if (_head) {
        // Local to the arrow, which keeps its angle: +x is along it, whichever way it flew.
        const engine::Transform& t = _head->Local();
        // World down, in the arrow's own axes, is (-sin, -cos) of its angle.
        const float theta = engine::DegToRad(Angle());
        _head->SetLocalPosition({t.position.x + HEAD_SPEED - HEAD_DROP * std::sin(theta),
                                 t.position.y - HEAD_DROP * std::cos(theta), 0});
        _head->SetLocalRotation(t.rotation + HEAD_SPIN);
        if (auto* sprite = _head->Get<engine::SpriteRenderer>()) sprite->color.a = _render->color.a;
    }
    if (_spark) {
        if (auto* sprite = _spark->Get<engine::SpriteRenderer>())
            sprite->color.a = std::max(0.0f, sprite->color.a + SPARK_FADE);
        const engine::Vec3 s = _spark->Local().scale;
        _spark->SetLocalScale({s.x + SPARK_GROW, s.y + SPARK_GROW, 1});
    }
}

void ArrowObj::DesroyArrow() {
    if (!_isHit && !_isBreak) GetWorld().Destroy(&GetObject());
}

}  // namespace vorrel
