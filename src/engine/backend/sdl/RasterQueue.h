#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/sdl/RasterCache.h"
#include "engine/backend/sdl/SvgRaster.h"

namespace engine::sdl {

// One thread that rasterises the pictures a screen may show later (hidden ones, animation frames),
// so that neither its first frame nor a later one waits for them.
class RasterQueue {
  public:
    using Key = std::pair<std::string, int>;  // picture name, raster step
    struct Job {
        Key key;
        const SvgSource* svg;  // must outlive the queue
    };

    explicit RasterQueue(const RasterCache& cache) : cache_(cache) {}
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    // Drops the jobs not begun and queues these, in order.
    void Replace(std::vector<Job> jobs);
    // That picture now: taken out of the queue, or waited for while it is being rasterised;
    // nothing when it is neither queued nor begun.
    std::optional<Raster> Take(const Key& key);
    // The rasters finished since the last call.
    std::vector<std::pair<Key, Raster>> Finished();

  private:
    void Work();

    const RasterCache& cache_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::optional<Key> busy_;
    std::map<Key, Raster> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine::sdl
