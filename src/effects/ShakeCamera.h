#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace vorrel {

// A short vertical jolt of the camera: up past 0.2 and back down to rest at height 0.
class ShakeCamera : public engine::Behaviour {
  public:
    static constexpr int ST_NONE = 0;
    static constexpr int ST_UP = 1;
    static constexpr int ST_DOWN = 2;

    void Awake() override;
    void Update() override;

    // Starts (or restarts, from the current height) a jolt.
    void Move();

    int State() const { return _st; }

  private:
    static constexpr float STEP = 0.05f;
    static constexpr float TOP = 0.2f;
    static constexpr float DEPTH = -10;

    int _st = ST_NONE;
    engine::Camera* _cam = nullptr;
};

}  // namespace vorrel
