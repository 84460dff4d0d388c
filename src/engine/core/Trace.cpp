/*
 * Builds each event as one line of JSON and hands it to the sink, if one is set.
 */
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

namespace engine {

void Trace::Event(const char* event) {
    Event(event, nlohmann::json::object());
}

void Trace::Event(const char* event, nlohmann::json fields) {
    if (!sink_) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = frame_.load();
    line["event"] = event;
    // Moved in last, so a caller's own "frame" or "event" field replaces the value set above.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    sink_(text);
}

}  // namespace engine
