#pragma once

#include <string>
#include <vector>

namespace engine {

// The platform's sound output: clips loaded once from a folder, played as overlapping one-shots.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Loads every clip of the folder; returns their names (file names without extension).
    virtual std::vector<std::string> LoadFolder(const std::string& folder) = 0;
    // Plays a loaded clip once at volume 0..1; an unknown clip plays nothing.
    virtual void Play(const std::string& clip, float volume) = 0;
};

}  // namespace engine
