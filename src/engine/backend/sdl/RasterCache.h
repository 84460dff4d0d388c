#pragma once

#include <string>

#include "engine/backend/sdl/SvgRaster.h"

namespace engine::sdl {

// Rasters kept on disk between launches, so a start does not rasterise again what the last one
// did. Each file is named by its picture, its step and a hash of the SVG's bytes, so a changed
// picture is rasterised again; a file that is short, damaged or of another format is ignored and
// written anew. Safe on any thread.
class RasterCache {
  public:
    // `folder` empty: nothing is kept.
    explicit RasterCache(std::string folder) : folder_(std::move(folder)) {}
    // $XDG_CACHE_HOME/vorrel/pictures, else ~/.cache/vorrel/pictures; empty when there is neither.
    static std::string UserFolder();

    // The picture at that step: read back, or rasterised (and kept for the next launch).
    Raster Rasterise(const std::string& name, const SvgSource& svg, int step) const;

  private:
    std::string File(const std::string& name, const SvgSource& svg, int step) const;
    // The raster kept in that file; no surface when there is none, or it is damaged or of another format.
    Raster Read(const std::string& file) const;
    void Write(const std::string& file, const Raster& raster) const;

    std::string folder_;
};

}  // namespace engine::sdl
