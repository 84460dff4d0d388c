#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sdk/Analytics.h"

namespace engine {
class Log;
}

namespace engine::sdk {

// This build's analytics: each event appended as one JSON line {"name", "param", "value"} to a
// file (none: the events are only traced). A file that cannot be appended to, or anything but a
// regular file at its path (a FIFO would wait for a reader for ever), is one line, and later events
// are only traced. Safe to log from any thread.
class FileAnalytics : public Analytics {
  public:
    // `found` is what the dependency check reports; a desktop has everything it needs.
    FileAnalytics(std::string path, Log& log, DependencyStatus found = DependencyStatus::Available);
    // Waits for checks still running on their worker threads.
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::string& parameter, double value) override;
    void Pump() override;

  private:
    std::string path_;
    Log& log_;
    DependencyStatus found_;
    std::mutex fileMutex_;
    std::mutex checksMutex_;
    std::vector<std::thread> workers_;
    std::vector<std::pair<std::function<void(DependencyStatus)>, DependencyStatus>> finished_;
};

}  // namespace engine::sdk
