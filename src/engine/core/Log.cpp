/*
 * Passes each line to the registered sinks in the order they were added, with one mutex guarding
 * both the list and the delivery.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace engine {

void Log::AddSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    // Sinks run under the lock, so a slow one holds up other writing threads.
    for (const Sink& sink : sinks_) sink(line);
}

Log::Sink Log::Stderr() {
    return [](std::string_view line) {
        // One write per line, so lines from other logs or processes sharing stderr never interleave.
        std::string text;
        text.reserve(line.size() + 1);
        text.append(line).push_back('\n');
        const char* data = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t written = ::write(STDERR_FILENO, data, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                // Any other error drops the rest of the line silently.
                return;
            }
            // After a partial write, carry on from the first unsent byte.
            data += written;
            left -= static_cast<size_t>(written);
        }
    };
}

}  // namespace engine
