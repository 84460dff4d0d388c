#include "engine/backend/sdl/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

namespace engine::sdl {

namespace {

// What a picture of one colour is kept as, a side.
constexpr int kUniformSide = 4;

// A length attribute of the root <svg> element, in pixels (plain numbers or "px" only).
std::optional<float> SvgLength(const std::string& tag, const char* name) {
    const std::regex pattern(std::string(R"(\s)") + name + R"(\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])");
    std::smatch m;
    if (!std::regex_search(tag, m, pattern)) return std::nullopt;
    return std::stof(m[1].str());
}

// The surface's one colour, when every pixel has it.
std::optional<Uint32> UniformPixel(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return std::nullopt;
    const auto* first = static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        if (!std::all_of(row, row + s->w, [&](Uint32 p) { return p == *first; })) return std::nullopt;
    }
    return *first;
}

}  // namespace

bool SvgSize(const std::string& svg, Vec2& out) {
    const size_t start = svg.find("<svg");
    if (start == std::string::npos) return false;
    const std::string tag = svg.substr(start, svg.find('>', start) - start);
    const auto w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
    if (w && h) {
        out = {*w, *h};
    } else {
        static const std::regex viewBox(
            R"(\sviewBox\s*=\s*["']\s*[-0-9.eE]+[\s,]+[-0-9.eE]+[\s,]+([0-9.eE]+)[\s,]+([0-9.eE]+)\s*["'])");
        std::smatch m;
        if (!std::regex_search(tag, m, viewBox)) return false;
        out = {std::stof(m[1].str()), std::stof(m[2].str())};
    }
    return out.x > 0 && out.y > 0;
}

Raster Rasterise(const SvgSource& svg, int step) {
    const float rasterScale = std::exp2(step / kStepsPerOctave);
    const int w = std::max(1, static_cast<int>(std::lround(svg.size.x * rasterScale)));
    const int h = std::max(1, static_cast<int>(std::lround(svg.size.y * rasterScale)));
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    Raster raster{IMG_LoadSizedSVG_RW(rw, w, h), {}};
    SDL_RWclose(rw);
    if (!raster.surface) {
        raster.error = IMG_GetError();
        return raster;
    }
    if (w * h <= kUniformSide * kUniformSide) return raster;
    if (const std::optional<Uint32> pixel = UniformPixel(raster.surface)) {
        SDL_Surface* small =
            SDL_CreateRGBSurfaceWithFormat(0, kUniformSide, kUniformSide, 32, raster.surface->format->format);
        if (small) {
            SDL_FillRect(small, nullptr, *pixel);
            SDL_FreeSurface(raster.surface);
            raster.surface = small;
        }
    }
    return raster;
}

}  // namespace engine::sdl
