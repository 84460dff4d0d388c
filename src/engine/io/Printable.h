#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text as a log line may quote it: its first `limit` characters, each one that is not
// printable ASCII (or is one of `alsoHidden`) shown as '?'.
std::string Printable(std::string_view text, size_t limit, std::string_view alsoHidden = {});

}  // namespace engine
