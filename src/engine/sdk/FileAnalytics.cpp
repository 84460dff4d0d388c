/*
 * Appends events to a file and answers dependency checks with a status fixed at construction. The
 * two jobs have a mutex each, so a slow write does not hold up a check. Answers queue in finished_
 * until Pump runs their callbacks.
 */
#include "engine/sdk/FileAnalytics.h"

#include <fcntl.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/io/RegularFile.h"

namespace engine::sdk {

FileAnalytics::FileAnalytics(std::string path, Log& log, DependencyStatus found)
    : path_(std::move(path)), log_(log), found_(found) {}

FileAnalytics::~FileAnalytics() {
    // Destroying a joinable std::thread ends the program, and the workers still use checksMutex_
    // and finished_.
    for (std::thread& worker : workers_) worker.join();
}

void FileAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if constexpr (!kHaveThreads) {
        finished_.emplace_back(std::move(done), found_);
        return;
    }
    // Like a phone's check, it answers from another thread; the answer waits for the main thread.
    workers_.emplace_back([this, done = std::move(done)]() mutable {
        std::lock_guard lock(checksMutex_);
        finished_.emplace_back(std::move(done), found_);
    });
}

void FileAnalytics::Pump() {
    std::vector<std::pair<std::function<void(DependencyStatus)>, DependencyStatus>> ready;
    {
        std::lock_guard lock(checksMutex_);
        ready.swap(finished_);
    }
    // Run after the lock is released, so a callback may start another check without deadlock; that
    // answer waits for a later Pump.
    for (auto& [done, status] : ready) done(status);
}

void FileAnalytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    const nlohmann::json line{{"name", name}, {"param", parameter}, {"value", value}};
    std::lock_guard lock(fileMutex_);
    if (path_.empty()) return;
    RegularFile file(path_, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW);
    std::string problem = file.Problem();
    // Closing counts as part of the write, since an error may show only then.
    if (file.IsOpen() &&
        file.WriteAll(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n', problem) &&
        file.Close(problem))
        return;
    // One line, not one per event: the events are traced still, only not kept.
    log_.Write("Analytics: " + path_ + " " + problem + "; later events are not written to it");
    // An empty path makes later calls return early, so the problem is logged once.
    path_.clear();
}

}  // namespace engine::sdk
