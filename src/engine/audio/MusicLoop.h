#pragma once

#include <string>
#include <vector>

namespace engine {

// A piece of music played from clips, over and over: each note starts a clip at its time from the
// loop's start, at its pitch (2 is an octave up) and gain.
struct MusicNote {
    double at = 0;  // seconds
    std::string clip;
    float pitch = 1;
    float gain = 1;
};

struct MusicLoop {
    std::string name;
    double length = 0;  // seconds; the first note comes again then
    std::vector<MusicNote> notes;
};

}  // namespace engine
