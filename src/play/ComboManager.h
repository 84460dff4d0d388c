#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace vorrel {

// A counter with a picture that a screen may bind to its buttons: Add counts up, Miss starts again.
// The picture stays hidden.
class ComboManager : public engine::Behaviour {
  public:
    void Awake() override;

    void Add();
    void Miss();
    int Count() const { return _cnt; }

  private:
    int _cnt = 0;
    engine::SpriteRenderer* _render = nullptr;
};

}  // namespace vorrel
