/*
 * Turns button presses into swings and drives the swordsman's poses. A press goes through BtnUtil,
 * which locks further swings, asks the zone on that side to cut, picks pose and sound, and books
 * two timed calls: YesZan lifts the lock and NoneImg returns him to idle. Miss and Clear are
 * called when the stage is decided and set the closing poses.
 */
#include "play/Player.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "play/HitArea.h"
#include "services/AudioManager.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float REARM_DELAY = 0.1f;
constexpr float IDLE_DELAY = 0.6f;
constexpr float MISS_FLICKER = 0.05f;
constexpr float CLEAR_SWING_DELAY = 0.09f;
constexpr int CLEAR_LAST_SWING = 12;
// Values of the animation parameter "st" beyond the states.
constexpr int POSE_IDLE = 0;
constexpr int POSE_SWING = 1;  // 1 to 3
constexpr int POSE_UP = 4;     // 4 and 5
constexpr int POSE_MISS = 6;

}  // namespace

void Player::Awake() {
    _anime = GetObject().Get<engine::Animator>();
}

void Player::Start() {
    engine::World& world = GetWorld();
    _hitRight = world.Find<HitArea>(Util::HIT_RIGHT);
    _hitLeft = world.Find<HitArea>(Util::HIT_LEFT);
    _hitUp = world.Find<HitArea>(Util::HIT_UP);
}

Player::Swing Player::BtnLeft() {
    return BtnUtil(BTN_LEFT);
}

Player::Swing Player::BtnUp() {
    return BtnUtil(BTN_UP);
}

Player::Swing Player::BtnRight() {
    return BtnUtil(BTN_RIGHT);
}

void Player::SetPose(int st) {
    _anime->SetInteger("st", st);
}

void Player::Face(float x) {
    engine::Transform& local = GetObject().Local();
    // The sign of the horizontal scale is the facing; BtnUtil reads it back to alternate up
    // swings.
    local.scale = {x, 1, 1};
}

Player::Swing Player::BtnUtil(int btnSt) {
    // Presses within 0.1 seconds of the last swing are dropped, and None tells the caller not to
    // count them as wasted.
    if (!_canZan) return Swing::None;
    _canZan = false;
    bool cut = false;
    if (btnSt == BTN_UP) {
        // Quick up swings alternate their facing; one from idle keeps it.
        if (_st != ST_NONE) Face(GetObject().Local().scale.x > 0 ? -1.0f : 1.0f);
        const int i = _zanUpIdx;
        _st = ST_ZAN_UP;
        // Even swings take pose 4 and odd ones pose 5, matching the two sounds below.
        SetPose(POSE_UP + i % 2);
        cut = _hitUp && _hitUp->Swing();
        // The swing's own sound is left out when a flying arrow was cut.
        if (!cut) {
            if (i % 2 == 0)
                PlaySound(GetEngine(), &AudioManager::SoundSwingUp1);
            else
                PlaySound(GetEngine(), &AudioManager::SoundSwingUp2);
        }
        ++_zanUpIdx;
    } else {
        const bool left = btnSt == BTN_LEFT;
        // Left and right share this counter, so the three poses and sounds go on in turn whichever
        // side is pressed.
        const int i = _zanYokoIdx;
        _st = ST_ZAN;
        Face(left ? -1.0f : 1.0f);
        HitArea* zone = left ? _hitLeft : _hitRight;
        cut = zone && zone->Swing();
        if (!cut) {
            switch (i % 3) {
                case 0:
                    PlaySound(GetEngine(), &AudioManager::SoundSwing3);
                    break;
                case 1:
                    PlaySound(GetEngine(), &AudioManager::SoundSwing1);
                    break;
                default:
                    PlaySound(GetEngine(), &AudioManager::SoundSwing2);
                    break;
            }
        }
        SetPose(POSE_SWING + i % 3);
        ++_zanYokoIdx;
    }
    CancelInvoke(&Player::YesZan);
    Invoke(&Player::YesZan, REARM_DELAY);
    // Without this, the idle call of a swing made 0.5 seconds ago would end the new pose after
    // only 0.1.
    CancelInvoke(&Player::NoneImg);
    Invoke(&Player::NoneImg, IDLE_DELAY);
    return cut ? Swing::Cut : Swing::Empty;
}

void Player::YesZan() {
    _canZan = true;
}

void Player::NoneImg() {
    // The miss pose comes back after a short flicker.
    if (_st == ST_MISS) Invoke(&Player::Miss, MISS_FLICKER);
    _st = ST_NONE;
    SetPose(POSE_IDLE);
}

void Player::Miss() {
    _st = ST_MISS;
    SetPose(POSE_MISS);
}

void Player::Clear() {
    _st = ST_CLEAR;
    ClearE();
    // His swings go on as the rules count them, but the player sees one flourish instead of a
    // strobe of poses flipping side to side.
    if (engine::Object* celebration = GetWorld().Find(Util::CELEBRATION)) {
        celebration->SetActive(true);
        // Made transparent rather than inactive, so ClearE goes on with its sounds behind the
        // celebration.
        if (auto* sprite = GetObject().Get<engine::SpriteRenderer>()) sprite->color.a = 0;
    }
}

void Player::ClearE() {
    // Facing repeats every 2 swings and pose every 3, so the same pair returns after 6.
    Face(_clearCnt % 2 == 0 ? 1.0f : -1.0f);
    switch (_clearCnt % 3) {
        case 0:
            PlaySound(GetEngine(), &AudioManager::SoundSwing1);
            SetPose(POSE_SWING);
            break;
        case 1:
            PlaySound(GetEngine(), &AudioManager::SoundSwing2);
            SetPose(POSE_SWING + 1);
            break;
        default:
            PlaySound(GetEngine(), &AudioManager::SoundSwing3);
            SetPose(POSE_SWING + 2);
            break;
    }
    ++_clearCnt;
    // Counting from 0, the first swing is followed by 12 more, the last one 12 * 0.09 = 1.08
    // seconds after it.
    if (_clearCnt <= CLEAR_LAST_SWING) Invoke(&Player::ClearE, CLEAR_SWING_DELAY);
}

}  // namespace vorrel
