#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

class Burst;
class GameLayer;

// One arrow from its launch until it is gone: it flies straight, sticks in the swordsman or in the
// tree, or is cut by a swing, and tells the stage controller which; stuck and cut arrows fade away.
// The arrow of the last record also tells it that the script is over.
class ArrowObj : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override { f("_imgBreak", _imgBreak); }
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ShotArrow(float power);
    void LastArrow();
    void BreakArrow();
    void EndArrow();
    void DesroyArrow();

    // Neither stuck nor cut yet.
    bool IsFlying() const { return !_isHit && !_isBreak; }

  private:
    // The cut arrow's head half flies on and tumbles while its spark flares out.
    void ThrowPieces();
    // The arrow's own angle, 0 to below 360 degrees.
    float Angle() const;

    engine::Picture _imgBreak;
    bool _isHit = false;
    bool _isBreak = false;
    bool _isLast = false;
    int _hitCnt = 0;
    engine::RigidBody2D* _rigid = nullptr;
    engine::SpriteRenderer* _render = nullptr;
    engine::Object* _head = nullptr;   // the head half, shown once the arrow is cut
    engine::Object* _spark = nullptr;  // the cut's spark
    Burst* _chips = nullptr;           // and its chips and sparks
    GameLayer* _gameLayer = nullptr;
};

}  // namespace vorrel
