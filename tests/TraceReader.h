#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// A run's trace as the tests read it: one JSON object a line, each with "frame" and "event".
class TraceReader {
  public:
    static std::vector<nlohmann::json> ParseLines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    void Record(const std::string& line) { trace.push_back(nlohmann::json::parse(line)); }

    // The events of one kind, in order.
    std::vector<nlohmann::json> Events(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e["event"] == event) out.push_back(e);
        return out;
    }
    // One field of the events of one kind, in order: Values("sound", "clip").
    std::vector<std::string> Values(const std::string& event, const std::string& field) const {
        std::vector<std::string> out;
        for (const auto& e : Events(event)) out.push_back(e[field]);
        return out;
    }
    // The frames of the events of one kind whose field has this value.
    std::vector<long long> FramesOf(const std::string& event, const std::string& field,
                                    const std::string& value) const {
        std::vector<long long> out;
        for (const auto& e : Events(event))
            if (e[field] == value) out.push_back(e["frame"]);
        return out;
    }

    // The clips played, the screens loaded, the pages opened, in order.
    std::vector<std::string> Sounds() const { return Values("sound", "clip"); }
    std::vector<std::string> Scenes() const { return Values("scene", "name"); }
    std::vector<std::string> Urls() const { return Values("url", "url"); }
    bool Logged(const std::string& text) const { return !FramesOf("log", "text", text).empty(); }

    std::vector<nlohmann::json> trace;
};
