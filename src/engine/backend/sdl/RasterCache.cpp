#include "engine/backend/sdl/RasterCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/io/RegularFile.h"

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

// Marks the file as used now. Each mark is later than the one before, also where the clock has not
// moved between two, so the least recently used file is the one with the earliest time.
void MarkUsed(int fd) {
    static std::mutex mutex;
    static timespec last{};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    {
        std::lock_guard lock(mutex);
        if (std::tie(now.tv_sec, now.tv_nsec) <= std::tie(last.tv_sec, last.tv_nsec)) {
            now = last;
            if (++now.tv_nsec == 1'000'000'000) {
                now.tv_nsec = 0;
                ++now.tv_sec;
            }
        }
        last = now;
    }
    const timespec times[2] = {now, now};
    ::futimens(fd, times);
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
    const RegularFile in(file, O_RDONLY);
    struct stat info {};
    if (!in.IsOpen() || ::fstat(in.Fd(), &info) != 0) return {};
    const auto size = static_cast<uint64_t>(info.st_size);
    Header h{};
    if (size < sizeof h || !in.ReadExactly(&h, sizeof h)) return {};
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > kLargestSide || h.height > kLargestSide || SDL_BYTESPERPIXEL(h.format) != 4 ||
        !Inside(h.trim) || size != sizeof h + uint64_t{h.width} * h.height * 4)
        return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                          static_cast<int>(h.height), 32, h.format);
    if (!surface) return {};
    if (!Packed(surface) || !in.ReadExactly(surface->pixels, size - sizeof h) ||
        PixelChecksum(surface) != h.checksum) {
        SDL_FreeSurface(surface);
        return {};
    }
    MarkUsed(in.Fd());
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
    const size_t pixels = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written aside and renamed, so a reader never sees half a file.
    std::ostringstream name;
    name << file << ".part-" << ::getpid() << '-' << std::this_thread::get_id();
    const std::string aside = name.str();
    {
        RegularFile out(aside, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
        if (!out.IsOpen()) return;
        std::string problem;
        const bool written = out.WriteAll({reinterpret_cast<const char*>(&h), sizeof h}, problem) &&
                             out.WriteAll({static_cast<const char*>(surface->pixels), pixels}, problem);
        if (written) MarkUsed(out.Fd());
        if (!written || !out.Close(problem)) {
            std::filesystem::remove(aside, error);
            return;
        }
    }
    // Only a file, or nothing, is replaced: whatever else stands in a file's place is left as it is.
    struct stat there {};
    if ((::lstat(file.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) ||
        ::rename(aside.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(aside, error);
        return;
    }
    Account(sizeof h + pixels);
}

void RasterCache::Account(uint64_t bytes) const {
    namespace fs = std::filesystem;
    std::lock_guard lock(sizeMutex_);
    struct Kept {
        timespec used;
        uint64_t bytes;
        fs::path path;
    };
    const auto look = [this] {
        std::vector<Kept> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder_, error)) {
            struct stat info {};
            if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
                files.push_back({info.st_mtim, static_cast<uint64_t>(info.st_size), entry.path()});
        }
        return files;
    };
    std::vector<Kept> files;
    if (!folderBytes_) {
        files = look();
        folderBytes_ = 0;
        for (const Kept& f : files) *folderBytes_ += f.bytes;
    } else {
        *folderBytes_ += bytes;
    }
    if (*folderBytes_ <= budget_) return;
    if (files.empty()) files = look();
    std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) {
        return std::tie(a.used.tv_sec, a.used.tv_nsec) < std::tie(b.used.tv_sec, b.used.tv_nsec);
    });
    uint64_t total = 0;
    for (const Kept& f : files) total += f.bytes;
    std::error_code error;
    for (const Kept& f : files) {
        if (total <= budget_ / 4 * 3) break;
        if (fs::remove(f.path, error)) total -= f.bytes;
    }
    folderBytes_ = total;
}

}  // namespace engine::sdl
