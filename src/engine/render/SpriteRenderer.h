#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace engine {

// A picture in the world at its object's place, drawn at its natural size (1 SVG unit = 1 design
// pixel) times the object's world scale; higher order draws later (on top).
class SpriteRenderer : public Component {
  public:
    Picture picture;
    Color color;
    int order = 0;
    // How the picture is drawn off its object's place and size, for a look that must not move the
    // object (a breath, a flinch: its colliders and children stay where they are). World units,
    // and a factor of its size.
    Vec2 drawOffset;
    Vec2 drawScale{1, 1};

    void BindFields(FieldBinder& f) override {
        f("picture", picture);
        f("color", color);
        f("order", order);
    }
};

}  // namespace engine
