#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace vorrel {

// The base of every screen controller, on the screen's camera object: fits the camera to the
// screen when created and whenever the screen changes size; its per-frame step lets the Android
// back key quit the app and Escape go back on the desktop (a controller with its own per-frame step
// replaces it).
class LayerBase : public engine::Behaviour {
  public:
    // The camera half-height that shows the design area on a W x H pixel screen.
    static float FitOrthographicSize(int widthPixels, int heightPixels);

    void OnScreenResized() override;
    // A play screen (one stage) is left for the stage select, never gone back to.
    virtual bool IsPlayScreen() const { return false; }

  protected:
    void Awake() override;
    // On Android the back key (Escape) quits the app; other platforms have no such key.
    void QuitOnBackKey();
    // On the desktop Escape goes back to the screen this one came from (the stage select for a
    // play screen), and quits from the title.
    void BackOnEscape();

    engine::Camera* _cam = nullptr;

  private:
    void Update() override;
};

}  // namespace vorrel
