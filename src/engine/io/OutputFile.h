#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes a file the command line names (a dump, a screenshot) whole: made or emptied, written and
// closed, every error seen, so a full disk or a device that takes nothing is never taken for written.
// It may be anything that takes bytes (a FIFO, /dev/stdout). False with the reason in `problem`, to
// follow the path in a line: "cannot be written (No space left on device)".
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& problem);

}  // namespace engine
