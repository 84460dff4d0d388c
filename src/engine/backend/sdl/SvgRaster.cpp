#include "engine/backend/sdl/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SvgScreen.h"

namespace engine::sdl {

namespace {

// What a picture of one colour is kept as, a side.
constexpr int kUniformSide = 4;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The quoted value of an attribute of the tag (name preceded by white space, '=' and a quote,
// white space allowed around '='); nothing when the tag has no such attribute.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A length in pixels: a plain number, or one with "px".
std::optional<float> Length(std::string_view text) {
    text = Trimmed(text);
    if (text.size() >= 2 && text.substr(text.size() - 2) == "px")
        text = Trimmed(text.substr(0, text.size() - 2));
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    try {
        return std::stof(std::string(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The viewBox's width and height: the third and fourth of its four numbers.
std::optional<Vec2> ViewBoxSize(std::string_view text) {
    std::vector<std::string> numbers;
    std::string current;
    for (const char c : std::string(Trimmed(text)) + ' ') {
        if (IsSpace(c) || c == ',') {
            if (!current.empty()) numbers.push_back(std::exchange(current, {}));
        } else if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E') {
            current += c;
        } else {
            return std::nullopt;
        }
    }
    if (numbers.size() != 4 || numbers[2].find('-') != std::string::npos ||
        numbers[3].find('-') != std::string::npos)
        return std::nullopt;
    try {
        return Vec2{std::stof(numbers[2]), std::stof(numbers[3])};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

bool Plain32(SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s);
}

// The surface's one colour, when every pixel has it.
std::optional<Uint32> UniformPixel(SDL_Surface* s) {
    if (!Plain32(s)) return std::nullopt;
    const Uint32 first = *Row(s, 0);
    for (int y = 0; y < s->h; ++y)
        if (!std::all_of(Row(s, y), Row(s, y) + s->w, [&](Uint32 p) { return p == first; }))
            return std::nullopt;
    return first;
}

// The part of the surface that is not fully transparent, and a pixel around it; empty when all of
// it is transparent, whole when its pixels have no alpha.
SDL_Rect OpaquePart(SDL_Surface* s) {
    const Uint32 alpha = s->format->Amask;
    if (!Plain32(s) || alpha == 0) return {0, 0, s->w, s->h};
    int left = s->w, right = -1, top = s->h, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = Row(s, y);
        int first = 0;
        while (first < s->w && !(row[first] & alpha)) ++first;
        if (first == s->w) continue;
        int last = s->w - 1;
        while (!(row[last] & alpha)) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 0, 0};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, s->w - 1);
    bottom = std::min(bottom + 1, s->h - 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

// That part of the surface, in a surface of its own.
SDL_Surface* Cut(SDL_Surface* s, const SDL_Rect& part) {
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, s->format->format);
    if (!cut) return nullptr;
    for (int y = 0; y < part.h; ++y)
        std::memcpy(static_cast<Uint8*>(cut->pixels) + y * cut->pitch, Row(s, part.y + y) + part.x,
                    size_t{4} * part.w);
    return cut;
}

SDL_Surface* OneColour(Uint32 pixel, Uint32 format) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, kUniformSide, kUniformSide, 32, format);
    if (small) SDL_FillRect(small, nullptr, pixel);
    return small;
}

// Every pixel fully opaque.
bool Opaque(SDL_Surface* s) {
    const Uint32 alpha = s->format->Amask;
    if (!Plain32(s) || alpha == 0) return false;
    for (int y = 0; y < s->h; ++y)
        if (!std::all_of(Row(s, y), Row(s, y) + s->w, [&](Uint32 p) { return (p & alpha) == alpha; }))
            return false;
    return true;
}

// The size asked of SDL_image for the picture at that step: its sides scaled and rounded.
std::pair<int, int> SizeAsked(const SvgSource& svg, int step) {
    const float rasterScale = std::exp2(step / kStepsPerOctave);
    return {std::max(1, static_cast<int>(std::lround(svg.size.x * rasterScale))),
            std::max(1, static_cast<int>(std::lround(svg.size.y * rasterScale)))};
}

// Replaces the raster's whole picture by the part of it that shows, or by a few pixels of its one
// colour; keeps it when neither is smaller.
void KeepWhatShows(Raster& raster) {
    SDL_Surface* whole = raster.surface;
    const SDL_Rect kept = OpaquePart(whole);
    const bool cut = kept.w < whole->w || kept.h < whole->h;
    std::optional<Uint32> pixel;
    if (kept.w == 0)
        pixel = 0;  // nothing of it shows: a few transparent pixels
    else if (!cut)
        pixel = UniformPixel(whole);
    SDL_Surface* smaller = pixel ? OneColour(*pixel, whole->format->format)
                           : cut ? Cut(whole, kept)
                                 : nullptr;
    if (!smaller) return;
    if (!pixel) raster.trim = {kept.x, kept.y, kept.w, kept.h, whole->w, whole->h};
    SDL_FreeSurface(whole);
    raster.surface = smaller;
}

}  // namespace

bool SvgSize(const std::string& svg, Vec2& out) {
    const size_t start = svg.find("<svg");
    if (start == std::string::npos) return false;
    const std::string_view tag = std::string_view(svg).substr(start, svg.find('>', start) - start);
    const auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    const auto width = w ? Length(*w) : std::nullopt, height = h ? Length(*h) : std::nullopt;
    if (width && height) {
        out = {*width, *height};
    } else {
        const auto box = Attribute(tag, "viewBox");
        const auto size = box ? ViewBoxSize(*box) : std::nullopt;
        if (!size) return false;
        out = *size;
    }
    return out.x > 0 && out.y > 0;
}

RasterFit FitAtStep(const SvgSource& svg, int step) {
    const std::pair<int, int> asked = SizeAsked(svg, step);
    const float scale =
        std::min(static_cast<float>(asked.first) / svg.size.x, static_cast<float>(asked.second) / svg.size.y);
    return {static_cast<int>(std::ceil(svg.size.x * scale)), static_cast<int>(std::ceil(svg.size.y * scale)),
            scale};
}

Raster Rasterise(const SvgSource& svg, int step) {
    if (std::string unsafe = UnsafeForRasteriser(svg.bytes); !unsafe.empty())
        return {nullptr, {}, false, unsafe};
    const std::pair<int, int> asked = SizeAsked(svg, step);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, asked.first, asked.second);
    SDL_RWclose(rw);
    if (!whole) return {nullptr, {}, false, IMG_GetError()};
    return FromWholePicture(whole);
}

Raster FromWholePicture(SDL_Surface* whole) {
    Raster raster{whole, {0, 0, whole->w, whole->h, whole->w, whole->h}, false, {}};
    if (whole->w * whole->h > kUniformSide * kUniformSide) KeepWhatShows(raster);
    raster.opaque = Opaque(raster.surface);
    return raster;
}

}  // namespace engine::sdl
