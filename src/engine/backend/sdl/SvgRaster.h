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

// Where a raster sits in the whole picture, in pixels of the whole picture rasterised: the rows and
// columns cut off around it were fully transparent. A raster of one colour may have fewer pixels
// than the part it covers; it is stretched over it.
struct Trim {
    int left = 0, top = 0, width = 0, height = 0;  // the part kept
    int fullWidth = 0, fullHeight = 0;             // the whole picture
    bool operator==(const Trim&) const = default;
};

struct Raster {
    SDL_Surface* surface = nullptr;
    Trim trim;
    bool opaque = false;  // every pixel: nothing under it shows through
    std::string error;    // why there is no surface
};

// The natural size of an SVG picture from its root element: width and height, else its viewBox.
bool SvgSize(const std::string& svg, Vec2& out);

// The whole picture rasterised at 2^(step/4) times its natural size, as SDL_image's rasteriser
// makes it: scaled by the smaller of the two sides' ratios, so that it keeps its shape, its sides
// in pixels rounded up.
struct RasterFit {
    int width = 0, height = 0;
    float scale = 1;  // pixels a design pixel of the picture
};
RasterFit FitAtStep(const SvgSource& svg, int step);

// Rasterises the picture at FitAtStep, cut down to the part that is not fully transparent and a
// pixel around it (so that filtering at its edges blends with transparency as the whole picture's
// would). A picture of one colour throughout comes back as a few pixels of that colour: stretched,
// it looks the same at a fraction of the memory. A picture unsafe for the rasteriser (SvgScreen.h)
// comes back without a surface, with the reason. Safe on any thread: it only reads the SVG and makes
// a surface.
Raster Rasterise(const SvgSource& svg, int step);

// The raster of a whole picture rasterised elsewhere (a browser's rasteriser), 32-bit RGBA: cut
// down and told opaque as Rasterise's are. Takes the surface.
Raster FromWholePicture(SDL_Surface* whole);

}  // namespace engine::sdl
