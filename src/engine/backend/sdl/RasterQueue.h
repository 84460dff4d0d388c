#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/sdl/RasterCache.h"
#include "engine/backend/sdl/RasterSource.h"
#include "engine/backend/sdl/SvgRaster.h"

namespace engine::sdl {

// A few threads that rasterise pictures: at once those a frame is about to draw, and in the
// background those a screen may show later (hidden ones, animation frames), so that neither its
// first frame nor a later one waits for them. The threads start with the queue: a frame never
// waits for a thread to be made (which waits while a library is being loaded). With no threads
// the caller rasterises: Now at once, and Finished one queued picture per call.
class RasterQueue : public RasterSource {
  public:
    RasterQueue(const RasterCache& cache, int threads);
    ~RasterQueue() override;
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    void Later(std::vector<Job> jobs) override;
    void Soon(const std::vector<Job>& jobs) override;
    bool CanWait() const override { return true; }
    // Rasterised on every thread, ahead of the background.
    std::vector<Raster> Now(const std::vector<Job>& jobs) override;
    std::vector<std::pair<Key, Raster>> Finished() override;

  private:
    void Work();
    // Puts those of the jobs not begun nor made ahead of the rest; gives how many it put there.
    size_t QueueFirst(const std::vector<Job>& jobs);
    // Takes the first queued job, rasterises it unlocked and keeps its raster.
    void RunFirst(std::unique_lock<std::mutex>& lock);

    const RasterCache& cache_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;     // the urgent ones first
    std::vector<Key> busy_;    // being rasterised
    std::vector<Key> wanted_;  // asked for by Now, not to be handed to Finished
    std::map<Key, Raster> done_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
