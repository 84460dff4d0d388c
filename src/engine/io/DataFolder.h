#pragma once

#include <string>

namespace engine {

// The folder of the game's data (assets/, data/, sounds/, fonts/): share/vorrel one level above
// the running program's own folder, where an install puts it (bin/vorrel) and where the build
// tree has it (src/vorrel, tests/..., bench/...); else share/vorrel under the install prefix.
const std::string& DataFolder();

// The font of the game's text, in that folder.
std::string GameFontFile();
// Its Latin characters alone: where the whole font comes later (the web page streams it in).
std::string LatinFontFile();

}  // namespace engine
