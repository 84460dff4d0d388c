#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// The run's record: one JSON object a line, each with "frame" and "event".
class Trace {
  public:
    using Sink = std::function<void(const std::string& line)>;

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    bool Enabled() const { return static_cast<bool>(sink_); }
    void SetFrame(long long frame) { frame_ = frame; }
    // Safe from any thread (the analytics SDK's worker logs through here).
    void Event(const char* event);
    void Event(const char* event, nlohmann::json fields);

  private:
    Sink sink_;
    std::atomic<long long> frame_{0};
    std::mutex mutex_;
};

}  // namespace engine
