#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: one UTF-8 line per Write, to every sink. Safe to call from any thread.
class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    void AddSink(Sink sink);
    void Write(std::string_view line);

    static Sink Stderr();

  private:
    std::mutex mutex_;
    std::vector<Sink> sinks_;
};

}  // namespace engine
