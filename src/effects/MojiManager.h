#pragma once

#include "engine/core/Behaviour.h"

namespace vorrel {

// A word banner ("MISS", "CLEAR"): hidden until it is shown, then it pops up, growing past its size
// and settling back a little.
class MojiManager : public engine::Behaviour {
  public:
    static const int ST_NONE;
    static const int ST_UP;
    static const int ST_DOWN;

    void Awake() override;
    void Update() override;

    void DispMoji();
    void HideMoji();

  private:
    int _st = 0;
};

}  // namespace vorrel
