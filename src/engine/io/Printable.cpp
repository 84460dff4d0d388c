/*
 * Makes outside text fit for a log line, by masking or by JSON escaping.
 */
#include "engine/io/Printable.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string Printable(std::string_view text, size_t limit, std::string_view alsoHidden) {
    std::string out;
    for (const char c : text.substr(0, limit))
        out.push_back(c >= ' ' && c <= '~' && alsoHidden.find(c) == std::string_view::npos ? c : '?');
    return out;
}

std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
