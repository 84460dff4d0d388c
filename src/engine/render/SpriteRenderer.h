#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace engine {

// A picture in the world at its object's place, drawn at its natural size (1 SVG unit = 1 design
// pixel) times the object's world scale; higher order draws later (on top).
class SpriteRenderer : public Component {
  public:
    Picture picture;
    Color color;
    int order = 0;

    void BindFields(FieldBinder& f) override {
        f("picture", picture);
        f("color", color);
        f("order", order);
    }
};

}  // namespace engine
