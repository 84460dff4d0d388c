#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Object;
class Camera;

// Where things are on screen. The world is seen through the scene's main camera (the first
// active Camera); the canvas is in design pixels with its origin at the centre of the visible
// area, y up, at the camera's scale (100 design pixels = 1 world unit).
struct View {
    Vec2 cameraPosition;             // world units
    float halfHeight = kCameraSize;  // world units
    float halfWidth = 3.2f;          // world units
    int screenWidth = kDesignWidth, screenHeight = kDesignHeight;
    // Design pixels of the game's area kept clear at each edge (a notch, a home bar): a widget
    // anchored to an edge stands that far in from it.
    Insets safe;

    // Screen pixels per design pixel.
    float PixelsPerDesignPixel() const { return screenHeight / (halfHeight * 2 * kPixelsPerUnit); }
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasSize() const { return {halfWidth * 2 * kPixelsPerUnit, halfHeight * 2 * kPixelsPerUnit}; }
};

// The view of the world's current scene on its screen (the design screen when it has none).
View CurrentView(World& world);
Camera* MainCamera(World& world);

struct CanvasRect {
    Vec2 centre;  // canvas design pixels
    Vec2 size;    // design pixels, times the object's world scale
};
// The rect of a UI widget (an object with a UiRect), or false if it has none. An anchor on an edge
// is taken at the safe area's edge.
bool WidgetRect(const View& view, const Object& object, CanvasRect& out);

// UI widgets in drawing order: the current scene's, then the persistent ones (banner on top).
std::vector<Object*> UiDrawOrder(World& world);
// The same into `order` (emptied first), whose room is kept from one frame to the next.
void UiDrawOrder(World& world, std::vector<Object*>& order);
// The topmost active, interactable button under a canvas point, or null; `order` is room for the
// widgets' drawing order.
Object* ButtonAt(World& world, Vec2 canvasPoint, std::vector<Object*>& order);

}  // namespace engine
