/*
 * Passes raster jobs from callers to worker threads and the finished rasters back, all under one
 * mutex. A job's key moves from jobs_ to busy_ to done_, and leaves done_ through Now or Finished,
 * which hand the surface over to the caller. The one condition variable signals both new work and
 * finished rasters, so each change wakes all waiters, and each rechecks its own condition.
 */
#include "engine/backend/sdl/RasterQueue.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

namespace {

template <class List>
bool Has(const List& list, const RasterQueue::Key& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

RasterQueue::RasterQueue(const RasterCache& cache, int threads) : cache_(cache) {
    // SDL finds the processor's features the first time it is asked, writing them one by one
    // unguarded: a thread asking meanwhile (a raster's surface) sees some missing, and SDL's
    // stretch keeps for good the path it chose then, which rounds otherwise. Asked before the threads.
    SDL_HasSSE2();
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

RasterQueue::~RasterQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    // Joined without the mutex, which a worker needs to store the raster it is on; only then is
    // done_ final and can be freed.
    for (std::thread& t : threads_) t.join();
    for (auto& [key, raster] : done_) SDL_FreeSurface(raster.surface);
}

void RasterQueue::Later(std::vector<Job> jobs) {
    {
        std::lock_guard lock(mutex_);
        // The new list replaces the old background jobs, but those a Now call is waiting for must
        // stay, or it would wait forever.
        std::erase_if(jobs_, [&](const Job& j) { return !Has(wanted_, j.key); });
        jobs_.insert(jobs_.end(), jobs.begin(), jobs.end());
    }
    changed_.notify_all();
}

// The caller holds mutex_. A job already busy or done is not queued again, so the count can be
// below jobs.size().
size_t RasterQueue::QueueFirst(const std::vector<Job>& jobs) {
    std::vector<Job> urgent;
    for (const Job& job : jobs) {
        std::erase_if(jobs_, [&](const Job& j) { return j.key == job.key; });
        if (!Has(busy_, job.key) && !done_.count(job.key)) urgent.push_back(job);
    }
    jobs_.insert(jobs_.begin(), urgent.begin(), urgent.end());
    changed_.notify_all();
    return urgent.size();
}

void RasterQueue::Soon(const std::vector<Job>& jobs) {
    std::lock_guard lock(mutex_);
    QueueFirst(jobs);
}

std::vector<Raster> RasterQueue::Now(const std::vector<Job>& jobs) {
    std::unique_lock lock(mutex_);
    // Marked before the lock is first released, so that Finished on another thread cannot take
    // these rasters. Each key may occur only once in `jobs`, as taking its raster removes it from
    // done_.
    for (const Job& job : jobs) wanted_.push_back(job.key);
    const size_t urgent = QueueFirst(jobs);
    if (threads_.empty())
        for (size_t i = 0; i < urgent; ++i) RunFirst(lock);
    std::vector<Raster> out;
    for (const Job& job : jobs) {
        changed_.wait(lock, [&] { return done_.count(job.key) > 0; });
        const auto done = done_.find(job.key);
        out.push_back(done->second);
        done_.erase(done);
        wanted_.erase(std::find(wanted_.begin(), wanted_.end(), job.key));
    }
    return out;
}

std::vector<std::pair<RasterQueue::Key, Raster>> RasterQueue::Finished() {
    std::unique_lock lock(mutex_);
    if (threads_.empty() && !jobs_.empty()) RunFirst(lock);
    std::vector<std::pair<Key, Raster>> out;
    for (auto it = done_.begin(); it != done_.end();) {
        if (Has(wanted_, it->first)) {
            ++it;
            continue;
        }
        out.emplace_back(it->first, it->second);
        it = done_.erase(it);
    }
    return out;
}

void RasterQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        RunFirst(lock);
    }
}

void RasterQueue::RunFirst(std::unique_lock<std::mutex>& lock) {
    const Job job = jobs_.front();
    jobs_.pop_front();
    busy_.push_back(job.key);
    lock.unlock();
    Raster raster = cache_.Rasterise(job.key.first, *job.svg, job.key.second);
    lock.lock();
    busy_.erase(std::find(busy_.begin(), busy_.end(), job.key));
    // Later does not check busy_ or done_, so a key can be made twice; the earlier surface would
    // leak when overwritten.
    if (const auto old = done_.find(job.key); old != done_.end()) SDL_FreeSurface(old->second.surface);
    done_[job.key] = raster;
    changed_.notify_all();
}

}  // namespace engine::sdl
