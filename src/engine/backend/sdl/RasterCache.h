#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "engine/backend/sdl/SvgRaster.h"

namespace engine::sdl {

// Rasters kept on disk between launches, so a start does not rasterise again what the last one
// did. Each file is named by its picture, its step and a hash of the SVG's bytes, so a changed
// picture is rasterised again; a file that is short, damaged or of another format is ignored and
// written anew, and anything but a regular file in a file's place is never opened nor replaced.
// The folder is kept to a size: past it, the files used least recently go (a file's time is when it
// was last written or read). Safe on any thread.
class RasterCache {
  public:
    // Every screen's pictures at a few window sizes (23 MB in the first window, 450 x 914).
    static constexpr uint64_t kDefaultBudget = 128ull << 20;

    // `folder` empty: nothing is kept.
    explicit RasterCache(std::string folder, uint64_t budgetBytes = kDefaultBudget)
        : folder_(std::move(folder)), budget_(budgetBytes) {}
    // $XDG_CACHE_HOME/vorrel/pictures, else ~/.cache/vorrel/pictures; empty when there is neither.
    static std::string UserFolder();

    // The picture at that step: read back, or rasterised (and kept for the next launch).
    Raster Rasterise(const std::string& name, const SvgSource& svg, int step) const;

  private:
    std::string File(const std::string& name, const SvgSource& svg, int step) const;
    // The raster kept in that file; no surface when there is none, or it is damaged or of another format.
    Raster Read(const std::string& file) const;
    void Write(const std::string& file, const Raster& raster) const;
    // Counts a file just written into the folder's size; past the budget, drops the least recently
    // used files down to three quarters of it.
    void Account(uint64_t bytes) const;

    std::string folder_;
    uint64_t budget_;
    mutable std::mutex sizeMutex_;
    mutable std::optional<uint64_t> folderBytes_;  // known once the folder has been looked through
};

}  // namespace engine::sdl
