#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text as a log line may quote it: its first `limit` characters, each one that is not
// printable ASCII (or is one of `alsoHidden`) shown as '?'.
std::string Printable(std::string_view text, size_t limit, std::string_view alsoHidden = {});

// Outside text (a URL from a downloaded list) quoted as the trace writes strings: in double quotes,
// control bytes, quotes and backslashes escaped, bytes that are not UTF-8 replaced. A log line with it
// never carries raw control bytes to a terminal.
std::string Quoted(std::string_view text);

}  // namespace engine
