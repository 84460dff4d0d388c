#pragma once

#include <string>

#include "engine/audio/MusicLoop.h"

namespace vorrel {

// The music of a time of day ("morning", "day", "sunset", "night"; Util::MusicOf), played from the
// instruments of the folder "Sound"; an unknown name gives a loop without notes.
engine::MusicLoop MusicLoopOf(const std::string& track);

}  // namespace vorrel
