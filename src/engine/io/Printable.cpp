#include "engine/io/Printable.h"

namespace engine {

std::string Printable(std::string_view text, size_t limit, std::string_view alsoHidden) {
    std::string out;
    for (const char c : text.substr(0, limit))
        out.push_back(c >= ' ' && c <= '~' && alsoHidden.find(c) == std::string_view::npos ? c : '?');
    return out;
}

}  // namespace engine
