#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"

namespace vorrel {

class ArrowObj;

// A swing zone beside the swordsman ("HitRight", "HitLeft", "HitUp"): keeps the arrows inside it
// and cuts them all at the instant he swings that way.
class HitArea : public engine::Behaviour {
  public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerExit(engine::Collider2D& other) override;

    // Cuts every arrow inside; false when none of them was still flying (nothing new was cut).
    bool Swing();

    // The arrows inside now, in the order they came in.
    const std::vector<ArrowObj*>& Arrows() const { return _arrowList; }

  private:
    void RemoveFirst(ArrowObj* arrow);

    std::vector<ArrowObj*> _arrowList;
    std::vector<ArrowObj*> _swung;  // the arrows a swing is cutting
};

}  // namespace vorrel
