#pragma once

#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine::sdl {

// A picture's SVG text and its natural size.
struct SvgSource {
    std::string bytes;
    Vec2 size;  // design pixels
};

// Pictures are rasterised in steps of a quarter octave, so a picture whose scale is animated
// is rasterised a few times in all, not once per frame.
constexpr float kStepsPerOctave = 4;

struct Raster {
    SDL_Surface* surface = nullptr;
    std::string error;  // why there is no surface
};

// The natural size of an SVG picture from its root element: width and height, else its viewBox.
bool SvgSize(const std::string& svg, Vec2& out);

// Rasterises the picture at 2^(step/4) times its natural size. A picture of one colour throughout
// comes back as a few pixels of that colour: stretched, it looks the same at a fraction of the
// memory. Safe on any thread: it only reads the SVG and makes a surface.
Raster Rasterise(const SvgSource& svg, int step);

}  // namespace engine::sdl
