#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// No sound device (headless runs, or a machine without audio): clips are listed, nothing is heard.
// Every play still shows in the trace, which the engine writes before asking the device.
// The clip names of a folder: its .wav and .ogg files, sorted, without extension.
std::vector<std::string> ListClips(const std::string& folder);

class SilentAudio : public AudioDevice {
  public:
    std::vector<std::string> LoadFolder(const std::string& folder) override;
    void Play(const std::string&, float) override {}
};

}  // namespace engine
