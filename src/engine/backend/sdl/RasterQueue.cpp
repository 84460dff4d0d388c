#include "engine/backend/sdl/RasterQueue.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

RasterQueue::~RasterQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& [key, raster] : done_) SDL_FreeSurface(raster.surface);
}

void RasterQueue::Replace(std::vector<Job> jobs) {
    {
        std::lock_guard lock(mutex_);
        jobs_.assign(jobs.begin(), jobs.end());
        if (!jobs_.empty() && !worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    changed_.notify_all();
}

std::optional<Raster> RasterQueue::Take(const Key& key) {
    std::unique_lock lock(mutex_);
    const auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
    if (queued != jobs_.end()) {
        const Job job = *queued;
        jobs_.erase(queued);
        lock.unlock();
        return cache_.Rasterise(job.key.first, *job.svg, job.key.second);
    }
    changed_.wait(lock, [&] { return busy_ != key; });
    const auto done = done_.find(key);
    if (done == done_.end()) return std::nullopt;
    Raster raster = std::move(done->second);
    done_.erase(done);
    return raster;
}

std::vector<std::pair<RasterQueue::Key, Raster>> RasterQueue::Finished() {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<Key, Raster>> out(std::make_move_iterator(done_.begin()),
                                            std::make_move_iterator(done_.end()));
    done_.clear();
    return out;
}

void RasterQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        const Job job = jobs_.front();
        jobs_.pop_front();
        busy_ = job.key;
        lock.unlock();
        Raster raster = cache_.Rasterise(job.key.first, *job.svg, job.key.second);
        lock.lock();
        busy_.reset();
        if (const auto old = done_.find(job.key); old != done_.end()) SDL_FreeSurface(old->second.surface);
        done_[job.key] = std::move(raster);
        changed_.notify_all();
    }
}

}  // namespace engine::sdl
