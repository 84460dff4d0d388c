#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace vorrel {

// The base of every screen controller, on the screen's camera object: asks for 60 frames per
// second and fits the camera to the screen when created; its per-frame step lets the Android
// back key quit the app (a controller with its own per-frame step replaces it).
class LayerBase : public engine::Behaviour {
  public:
    static constexpr int FRAME_RATE = 60;
    static constexpr float ORTHOGRAPHIC_SIZE = 6.5f;
    static constexpr float WIDTH = 640;
    static constexpr float HEIGHT = 1300;
    static constexpr float ASPECT = 2.03125f;

    // The camera half-height that shows the design area on a W x H pixel screen.
    static float FitOrthographicSize(int widthPixels, int heightPixels);

    void OnScreenResized() override;

  protected:
    void Awake() override;
    // On Android the back key (Escape) quits the app; other platforms have no such key.
    void QuitOnBackKey();

    engine::Camera* _cam = nullptr;

  private:
    void Update() override;
};

}  // namespace vorrel
