#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Plays one-shot clips through the platform's audio device at this source's volume.
class AudioSource : public Component {
  public:
    float volume = 1.0f;
    void PlayOneShot(const std::string& clip);
};

}  // namespace engine
