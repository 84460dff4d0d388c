#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace engine {

// Orthographic camera: shows orthographicSize world units above and below its position.
class Camera : public Component {
  public:
    float orthographicSize = kCameraSize;
    Color background{0, 0, 0, 1};

    void BindFields(FieldBinder& f) override {
        f("orthographicSize", orthographicSize);
        f("background", background);
    }
};

}  // namespace engine
