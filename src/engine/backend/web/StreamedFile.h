#pragma once

#include <functional>
#include <string>

namespace engine::web {

// Fetches a file that lies beside the program (vorrel.js) into the page's file system at `path`
// while the game runs, for what the first screen does not need; then calls `done` on the main
// thread with an empty text, or with why the file did not come.
void StreamFile(const std::string& name, const std::string& path,
                std::function<void(const std::string&)> done);

}  // namespace engine::web
