#pragma once

#include <string>

#include "engine/backend/sdl/DesktopModule.h"

// The desktop module beside the program (a build tree) or in the lib/vorrel folder of its
// install; null, with the reason in `why`, when it cannot be loaded.
const engine::sdl::DesktopModule* LoadDesktopModule(std::string& why);
