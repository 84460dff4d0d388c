#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/RasterCache.h"
#include "engine/backend/sdl/SvgRaster.h"

namespace engine::sdl {

// Where a painter's pictures are rasterised: on a few threads beside the frame (RasterQueue), or
// by a browser page, which hands each raster in on a later frame.
class RasterSource {
  public:
    using Key = std::pair<std::string, int>;  // picture name, raster step
    struct Job {
        Key key;
        const SvgSource* svg;  // must outlive the source
    };

    virtual ~RasterSource() = default;

    // Drops the background jobs not begun and queues these, in order.
    virtual void Later(std::vector<Job> jobs) = 0;
    // These pictures ahead of the background, without waiting for them: their rasters come
    // through Finished.
    virtual void Soon(const std::vector<Job>& jobs) = 0;
    // Whether Now may be asked; false where rasters can only come on a later frame.
    virtual bool CanWait() const = 0;
    // These pictures now, in their order: made ahead of the background, or waited for where the
    // background has begun them.
    virtual std::vector<Raster> Now(const std::vector<Job>& jobs) = 0;
    // The rasters of Later and Soon finished since the last call.
    virtual std::vector<std::pair<Key, Raster>> Finished() = 0;
};

// Gives a window's painter a source of its own (a browser page's rasteriser); none: RasterQueue.
using RasterSourceMaker = std::function<std::unique_ptr<RasterSource>(const RasterCache& cache)>;

}  // namespace engine::sdl
