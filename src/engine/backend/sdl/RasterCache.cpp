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
#include <vector>

namespace engine::sdl {

namespace {

// Changes whenever the layout of a file, or how pictures are rasterised, changes.
constexpr char kMagic[8] = {'V', 'R', 'R', 'A', 'S', 'T', 'R', '1'};
constexpr uint32_t kLargestSide = 8192;

struct Header {
    char magic[8];
    uint32_t width, height, format;
    uint64_t checksum;  // of the pixels
};

uint64_t Checksum(const uint8_t* bytes, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; at < size; ++at) h = (h ^ bytes[at]) * 0x100000001b3ull;
    return h;
}

// Picture names become file names only when they cannot leave the folder.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

std::string RasterCache::UserFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/vorrel/pictures";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.cache/vorrel/pictures";
    return {};
}

std::string RasterCache::File(const std::string& name, const SvgSource& svg, int step) const {
    if (folder_.empty() || !PlainName(name)) return {};
    std::ostringstream file;
    file << folder_ << '/' << name << '@' << step << '-' << std::hex
         << Checksum(reinterpret_cast<const uint8_t*>(svg.bytes.data()), svg.bytes.size()) << ".raster";
    return file.str();
}

Raster RasterCache::Rasterise(const std::string& name, const SvgSource& svg, int step) const {
    const std::string file = File(name, svg, step);
    if (!file.empty())
        if (SDL_Surface* kept = Read(file)) return {kept, {}};
    Raster raster = engine::sdl::Rasterise(svg, step);
    if (!file.empty() && raster.surface) Write(file, raster.surface);
    return raster;
}

SDL_Surface* RasterCache::Read(const std::string& file) const {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const auto size = static_cast<uint64_t>(in.tellg());
    Header h{};
    in.seekg(0);
    if (size < sizeof h || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > kLargestSide || h.height > kLargestSide || SDL_BYTESPERPIXEL(h.format) != 4 ||
        size != sizeof h + uint64_t{h.width} * h.height * 4)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                          static_cast<int>(h.height), 32, h.format);
    if (!surface) return nullptr;
    std::vector<uint8_t> pixels(size - sizeof h);
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())) ||
        Checksum(pixels.data(), pixels.size()) != h.checksum) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    const size_t row = size_t{h.width} * 4;
    for (uint32_t y = 0; y < h.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, pixels.data() + y * row,
                    row);
    return surface;
}

void RasterCache::Write(const std::string& file, SDL_Surface* surface) const {
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
    const size_t row = static_cast<size_t>(surface->w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(pixels.data() + y * row,
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch, row);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<uint32_t>(surface->w);
    h.height = static_cast<uint32_t>(surface->h);
    h.format = surface->format->format;
    h.checksum = Checksum(pixels.data(), pixels.size());
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written aside and renamed, so a reader never sees half a file.
    std::ostringstream aside;
    aside << file << ".part-" << ::getpid() << '-' << std::this_thread::get_id();
    {
        std::ofstream out(aside.str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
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
