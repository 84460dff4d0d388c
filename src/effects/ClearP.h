#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

// The swordsman of the ending: his last sword cut, four pictures 0.03 s apart.
class ClearP : public engine::Behaviour {
  public:
    static constexpr float PICTURE_TIME = 0.03f;

    engine::Picture _zan_1, _zan_2, _zan_3, _zan_4;

    void BindFields(engine::FieldBinder& f) override;
    void Awake() override;

    // Swings: the sound and the first picture; the other three follow by themselves.
    void Zan();
    void Zan2();
    void Zan3();
    void Zan4();

  private:
    void Show(const engine::Picture& picture);

    engine::SpriteRenderer* _render = nullptr;
};

}  // namespace vorrel
