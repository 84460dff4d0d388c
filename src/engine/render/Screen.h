#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Units.h"

namespace engine {

// The widest shape (width over height) the game's screens are laid out for: a 3:4 tablet. A wider
// window shows the game at this shape, centred.
inline constexpr float kWidestShape = 0.75f;
inline int GameAreaWidth(int windowWidth, int windowHeight) {
    return std::min(windowWidth, static_cast<int>(windowHeight * kWidestShape + 0.5f));
}

// What the game is drawn on, in pixels: the game's area, and the whole width drawn to (the area
// centred in it, the sides filled with the side picture). Provided as a service of the world.
struct Screen {
    int width = kDesignWidth;  // the game's area
    int height = kDesignHeight;
    int windowWidth = 0;  // the whole window or screenshot; 0 when the game's area fills it
    // Drawn on the sides of a window wider than the game's area: the one picture against the game,
    // the other repeated beyond it to the window's edges.
    std::string sidePicture;
    std::string sideFarPicture;
    // Pixels of the window kept clear at its edges, as the platform reports them (a browser's safe
    // area); none: those of a store's device of the window's shape.
    std::optional<Insets> safeArea;

    int WholeWidth() const { return std::max(windowWidth, width); }
};

}  // namespace engine
