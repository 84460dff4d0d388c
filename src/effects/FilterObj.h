#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Ui.h"

namespace vorrel {

// A full-screen colour filter on a UI image, faded in to cover the screen and out to uncover it.
// It starts fading out from its authored opacity, so every screen that carries one is uncovered
// as it starts.
class FilterObj : public engine::Behaviour {
  public:
    static constexpr int ST_NONE = 0;
    static constexpr int ST_START = 1;
    static constexpr int ST_BLACK = 2;
    static constexpr int ST_END = 3;
    static constexpr float COLOR_SPEED = 0.1f;

    void Awake() override;
    void Update() override;

    void StartFilter();
    void EndFilter();
    // The filter still shows.
    bool IsFilter() const;

    int State() const { return _st; }

  private:
    engine::UiImage* _image = nullptr;
    int _st = ST_NONE;
};

}  // namespace vorrel
