#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: mono 16-bit samples at their own rate.
struct Clip {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a 16-bit PCM WAV file (mono, or stereo mixed down); false with the reason in `error`.
bool ReadWav(const std::string& path, Clip& clip, std::string& error);

// The clip names of a folder: its .wav files, sorted, without extension.
std::vector<std::string> ListClips(const std::string& folder);

}  // namespace engine
