#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/io/Pixels.h"

namespace engine {

// Place of a UI widget on the canvas, in design pixels. The anchor is a point of the visible area
// (-0.5..0.5 from its centre: (0, -0.5) is the middle of the bottom edge); the object's local
// position is the offset from it, y up. Widgets draw after the world, in scene order.
class UiRect : public Component {
  public:
    Vec2 anchor{0, 0};
    Vec2 size{100, 100};

    void BindFields(FieldBinder& f) override {
        f("anchor", anchor);
        f("size", size);
    }
};

class UiImage : public Component {
  public:
    Picture picture;
    Color color;

    void BindFields(FieldBinder& f) override {
        f("picture", picture);
        f("color", color);
    }
};

// Pixels that arrived at run time (a downloaded PNG or JPEG, decoded), drawn as they are.
struct Texture {
    unsigned long long id = 0;
    std::shared_ptr<const Pixels> pixels;
};
Texture MakeTexture(Pixels pixels);

class UiRawImage : public Component {
  public:
    Texture texture;
    Color color;
    float cornerRadius = 0;  // rounded corners, as a share of the picture's shorter side

    void BindFields(FieldBinder& f) override {
        f("color", color);
        f("cornerRadius", cornerRadius);
    }
};

class UiText : public Component {
  public:
    std::string text;
    int fontSize = 32;  // design pixels
    Color color{0, 0, 0, 1};
    // Above 0, a line too wide for its rect is set smaller, down to this size, then cut with "…".
    int minFontSize = 0;  // design pixels

    void BindFields(FieldBinder& f) override {
        f("text", text);
        f("fontSize", fontSize);
        f("color", color);
        f("minFontSize", minFontSize);
    }
};

// A pressable widget. Each binding calls an operation of a behaviour: {"object": name,
// "class": class name, "method": operation, "arg": optional fixed argument}.
class UiButton : public Component {
  public:
    struct Binding {
        std::string object, className, method;
        nlohmann::json argument;
    };
    std::vector<Binding> onClick;
    bool interactable = true;
    std::string shortcut;    // "left", "up" or "right": that arrow key presses this button too
    Picture pressedPicture;  // shown on the sibling UiImage while the press is held
    int pressedFrames = 0;   // frames left to show the pressed state

    void BindFields(FieldBinder& f) override;
};

}  // namespace engine
