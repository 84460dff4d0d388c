#include "engine/backend/sdl/RasterCache.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine::sdl {

namespace {

// Changes whenever the layout of a file, its checksum, or how pictures are rasterised, changes.
constexpr char kMagic[8] = {'V', 'R', 'R', 'A', 'S', 'T', 'R', '4'};
constexpr uint32_t kLargestSide = 8192;

struct Header {
    char magic[8];
    uint32_t width, height, format;  // of the surface
    Trim trim;
    uint32_t opaque;
    uint64_t checksum;  // of the pixels
};

// FNV-1a over 8-byte words dealt in turn to `Lanes` hashes, folded together at the end: with
// several lanes the multiplies do not wait for each other, so a large raster is checked quickly.
template <int Lanes>
uint64_t Checksum(const uint8_t* bytes, size_t size) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t lanes[Lanes];
    for (int i = 0; i < Lanes; ++i) lanes[i] = 0xcbf29ce484222325ull ^ static_cast<uint64_t>(i);
    size_t at = 0;
    for (; at + 8 * Lanes <= size; at += 8 * Lanes)
        for (int i = 0; i < Lanes; ++i) {
            uint64_t word;
            std::memcpy(&word, bytes + at + 8 * i, 8);
            lanes[i] = (lanes[i] ^ word) * kPrime;
        }
    uint64_t h = lanes[0];
    for (int i = 1; i < Lanes; ++i) h = (h ^ lanes[i]) * kPrime;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        h = (h ^ word) * kPrime;
    }
    for (; at < size; ++at) h = (h ^ bytes[at]) * kPrime;
    return h;
}

// Names the SVG's bytes in a file's name (short: one lane is quick enough).
uint64_t SourceHash(const std::string& bytes) {
    return Checksum<1>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

uint64_t PixelChecksum(const SDL_Surface* surface) {
    return Checksum<4>(static_cast<const uint8_t*>(surface->pixels), size_t{4} * surface->w * surface->h);
}

// The part kept lies inside the whole picture.
bool Inside(const Trim& t) {
    return t.left >= 0 && t.top >= 0 && t.width > 0 && t.height > 0 && t.left + t.width <= t.fullWidth &&
           t.top + t.height <= t.fullHeight && t.fullWidth <= static_cast<int>(kLargestSide) &&
           t.fullHeight <= static_cast<int>(kLargestSide);
}

// A 32-bit surface whose rows follow each other without padding, as a file holds them.
bool Packed(const SDL_Surface* surface) {
    return surface->format->BytesPerPixel == 4 && surface->pitch == surface->w * 4 && !SDL_MUSTLOCK(surface);
}

// Picture names become file names only when they cannot leave the folder.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

std::string RasterCache::UserFolder() {
#ifdef __EMSCRIPTEN__
    // A browser page's files are memory, gone with the page: a kept raster would only cost its copy.
    return {};
#endif
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/vorrel/pictures";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.cache/vorrel/pictures";
    return {};
}

std::string RasterCache::File(const std::string& name, const SvgSource& svg, int step) const {
    if (folder_.empty() || !PlainName(name)) return {};
    std::ostringstream file;
    file << folder_ << '/' << name << '@' << step << '-' << std::hex << SourceHash(svg.bytes) << ".raster";
    return file.str();
}

Raster RasterCache::Rasterise(const std::string& name, const SvgSource& svg, int step) const {
    const std::string file = File(name, svg, step);
    if (!file.empty())
        if (Raster kept = Read(file); kept.surface) return kept;
    Raster raster = engine::sdl::Rasterise(svg, step);
    if (!file.empty() && raster.surface) Write(file, raster);
    return raster;
}

Raster RasterCache::Read(const std::string& file) const {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const auto size = static_cast<uint64_t>(in.tellg());
    Header h{};
    in.seekg(0);
    if (size < sizeof h || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return {};
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > kLargestSide || h.height > kLargestSide || SDL_BYTESPERPIXEL(h.format) != 4 ||
        !Inside(h.trim) || size != sizeof h + uint64_t{h.width} * h.height * 4)
        return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                          static_cast<int>(h.height), 32, h.format);
    if (!surface) return {};
    if (!Packed(surface) ||
        !in.read(static_cast<char*>(surface->pixels), static_cast<std::streamsize>(size - sizeof h)) ||
        PixelChecksum(surface) != h.checksum) {
        SDL_FreeSurface(surface);
        return {};
    }
    return {surface, h.trim, h.opaque != 0, {}};
}

void RasterCache::Write(const std::string& file, const Raster& raster) const {
    const SDL_Surface* surface = raster.surface;
    if (!Packed(surface)) return;
    // Its padding too, so that a raster always makes the same file.
    Header h;
    std::memset(static_cast<void*>(&h), 0, sizeof h);  // numbers only: safe to clear
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<uint32_t>(surface->w);
    h.height = static_cast<uint32_t>(surface->h);
    h.format = surface->format->format;
    h.trim = raster.trim;
    h.opaque = raster.opaque;
    h.checksum = PixelChecksum(surface);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written aside and renamed, so a reader never sees half a file.
    std::ostringstream aside;
    aside << file << ".part-" << ::getpid() << '-' << std::this_thread::get_id();
    {
        std::ofstream out(aside.str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(static_cast<const char*>(surface->pixels),
                  static_cast<std::streamsize>(surface->pitch) * surface->h);
        if (!out) {
            out.close();
            std::filesystem::remove(aside.str(), error);
            return;
        }
    }
    std::filesystem::rename(aside.str(), file, error);
    if (error) std::filesystem::remove(aside.str(), error);
}

}  // namespace engine::sdl
