#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

// The combo counter, a picture beside the swordsman with the count's digits ("ComboDigit1" to
// "ComboDigit3") after it. Hidden below SHOWN_FROM; from there each new count pops up and fades.
// Add counts up and Miss starts again, for a screen's buttons; the stage controller shows its own
// count.
class ComboManager : public engine::Behaviour {
  public:
    static constexpr int SHOWN_FROM = 3;

    void Awake() override;
    void Update() override;

    void Add();
    void Miss();
    void Show(int count);
    int Count() const { return _cnt; }
    // How much of the pop-up shows, 0 (hidden) to 1.
    float Alpha() const;

  private:
    void SetAlpha(float alpha);

    int _cnt = 0;
    int _shownFrames = 0;
    engine::Vec3 _restScale{1, 1, 1};
    engine::SpriteRenderer* _render = nullptr;
};

}  // namespace vorrel
