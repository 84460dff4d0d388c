/*
 * Converts between world, canvas and screen coordinates, and finds where widgets lie and which
 * button is under a point. CurrentView gathers the screen, camera and safe area into a View, which
 * the conversions and WidgetRect then work from. ButtonAt joins these: it tests widget rects
 * against the point in the reverse of the drawing order.
 */
#include "engine/render/Layout.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SafeArea.h"
#include "engine/render/Screen.h"
#include "engine/render/Ui.h"

namespace engine {

Vec2 View::WorldToScreen(Vec2 world) const {
    // With a half height of 5 on a screen 1000 pixels high this is 100 pixels per unit. A point 1
    // unit above the camera lands at y = 500 - 100 = 400, since screen y runs down.
    const float ppu = screenHeight / (halfHeight * 2);
    return {screenWidth * 0.5f + (world.x - cameraPosition.x) * ppu,
            screenHeight * 0.5f - (world.y - cameraPosition.y) * ppu};
}

Vec2 View::CanvasToScreen(Vec2 canvas) const {
    const float k = PixelsPerDesignPixel();
    return {screenWidth * 0.5f + canvas.x * k, screenHeight * 0.5f - canvas.y * k};
}

Vec2 View::ScreenToCanvas(Vec2 screen) const {
    const float k = PixelsPerDesignPixel();
    return {(screen.x - screenWidth * 0.5f) / k, (screenHeight * 0.5f - screen.y) / k};
}

Camera* MainCamera(World& world) {
    for (const auto& o : world.CurrentScene().Objects())
        if (auto* c = o->Get<Camera>(); c && o->ActiveInHierarchy()) return c;
    return nullptr;
}

View CurrentView(World& world) {
    View view;
    const Screen* screen = world.Service<Screen>();
    if (screen) {
        view.screenWidth = screen->width;
        view.screenHeight = screen->height;
    }
    if (Camera* camera = MainCamera(world)) {
        const Vec3 p = camera->GetObject().Position();
        view.cameraPosition = {p.x, p.y};
        view.halfHeight = camera->orthographicSize;
    }
    // The height is fixed by the camera and the width follows the screen's shape: 5 * 600 / 1000
    // gives 3 units.
    view.halfWidth = view.halfHeight * view.screenWidth / static_cast<float>(view.screenHeight);
    if (!screen) return view;
    // The window's insets, in the game's area: it may stand clear of the window's sides.
    const Insets window = screen->safeArea.value_or(DeviceSafeArea(screen->WholeWidth(), screen->height));
    // Width of one side strip. With a whole width of 1000 and a game area of 600 it is 200, so a
    // left inset of 50 stays within the strip and counts as 0, while one of 250 leaves 50.
    const float side = static_cast<float>(screen->WholeWidth() - screen->width) * 0.5f;
    const float k = view.PixelsPerDesignPixel();
    view.safe = {window.top / k, window.bottom / k, std::max(0.0f, window.left - side) / k,
                 std::max(0.0f, window.right - side) / k};
    return view;
}

bool WidgetRect(const View& view, const Object& object, CanvasRect& out) {
    const auto* rect = object.Get<UiRect>();
    if (!rect) return false;
    const Vec2 canvas = view.CanvasSize();
    const Vec3 local = object.Local().position;
    Vec2 scale = object.WorldScale();
    // Between the centre and an edge the anchor moves in by a share of that edge's inset.
    const auto inward = [](float anchor, float low, float high) {
        // With an inset of 40 at both edges, anchor 0.5 moves by -40, -0.5 by +40, 0.25 by -20 and
        // 0 not at all.
        return anchor > 0 ? -2 * anchor * high : -2 * anchor * low;
    };
    out.centre = {
        rect->anchor.x * canvas.x + inward(rect->anchor.x, view.safe.left, view.safe.right) + local.x,
        rect->anchor.y * canvas.y + inward(rect->anchor.y, view.safe.bottom, view.safe.top) + local.y};
    // A mirrored object has a negative scale; the size stays positive, as the half-size tests in
    // ButtonAt need.
    out.size = {rect->size.x * std::abs(scale.x), rect->size.y * std::abs(scale.y)};
    return true;
}

void UiDrawOrder(World& world, std::vector<Object*>& order) {
    order.clear();
    for (Scene* s : {&world.CurrentScene(), &world.PersistentScene()})
        for (const auto& o : s->Objects())
            if (!o->IsDestroyed() && o->Get<UiRect>() && o->ActiveInHierarchy()) order.push_back(o.get());
}

std::vector<Object*> UiDrawOrder(World& world) {
    std::vector<Object*> order;
    UiDrawOrder(world, order);
    return order;
}

Object* ButtonAt(World& world, Vec2 point, std::vector<Object*>& order) {
    const View view = CurrentView(world);
    UiDrawOrder(world, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* button = (*it)->Get<UiButton>();
        // Passed over rather than ending the search, so a picture or a disabled button on top does
        // not block a button beneath it.
        if (!button || !button->interactable) continue;
        CanvasRect r;
        if (!WidgetRect(view, **it, r)) continue;
        if (std::abs(point.x - r.centre.x) <= r.size.x * 0.5f &&
            std::abs(point.y - r.centre.y) <= r.size.y * 0.5f)
            return *it;
    }
    return nullptr;
}

}  // namespace engine
