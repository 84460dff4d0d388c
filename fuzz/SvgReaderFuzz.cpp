// Pictures of any bytes, as a damaged install or a bad edit may leave them: their size read from the
// root element, then screened and, when let through, rasterised small. The rasteriser must never be
// handed numbers it crashes on, and a raster comes with a surface or a reason.
#include <SDL.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SvgRaster.h"
#include "engine/backend/sdl/SvgScreen.h"

namespace {

// Rasters a side: enough to draw every shape, small enough for many inputs a second.
constexpr float kSide = 48;

}  // namespace

// SDL_image's SVG reader (2.6.3) returns without freeing what it parsed when the picture's size comes
// out as zero: a leak of the library's, not ours to find here. It keeps no frame pointers, so its
// frame shows in a leak's stack only when stacks are unwound fully.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:IMG_LoadSizedSVG_RW\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::sdl::SvgSource svg;
    svg.bytes.assign(reinterpret_cast<const char*>(data), size);
    if (!engine::sdl::SvgSize(svg.bytes, svg.size)) return 0;
    if (!(svg.size.x > 0 && svg.size.y > 0 && std::isfinite(svg.size.x) && std::isfinite(svg.size.y)))
        std::abort();
    const bool safe = engine::sdl::UnsafeForRasteriser(svg.bytes).empty();
    // The quarter octave that draws the larger side about kSide pixels, as the painter picks one.
    const float largest = std::max(svg.size.x, svg.size.y);
    const int step = static_cast<int>(std::floor(std::log2(kSide / largest) * engine::sdl::kStepsPerOctave));
    const engine::sdl::Raster raster = engine::sdl::Rasterise(svg, step);
    if (!safe && raster.surface) std::abort();
    if (!raster.surface && raster.error.empty()) std::abort();
    SDL_FreeSurface(raster.surface);
    return 0;
}
