#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

// An opacity fade of its object's sprite between two opacities, after a wait, over a number of
// frames. FadeIn and FadeOut are its two directions.
class SpriteFade : public engine::Behaviour {
  public:
    void Awake() override;
    void Update() override;

    // Restarts the wait and the fade from the start opacity (set at once). A count of 0 jumps
    // to the end opacity on the first fade frame.
    void StartAction(int preCnt, int cnt);

    bool IsRunning() const { return _isStart; }

  protected:
    SpriteFade(float from, float to) : from_(from), to_(to) {}

  private:
    bool Reached(float opacity) const { return from_ < to_ ? opacity >= to_ : opacity <= to_; }

    engine::SpriteRenderer* _render = nullptr;
    int _cnt = 0;
    int _preCnt = 0;
    int _preCntNow = 0;
    bool _isStart = false;
    float from_;
    float to_;
};

class FadeIn : public SpriteFade {
  public:
    FadeIn() : SpriteFade(0, 1) {}
};

class FadeOut : public SpriteFade {
  public:
    FadeOut() : SpriteFade(1, 0) {}
};

}  // namespace vorrel
