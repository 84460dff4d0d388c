#pragma once

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/MusicLoop.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one-shot clips and one music loop through the engine's sound, at this source's volume.
class AudioSource : public Component {
  public:
    float volume = 1.0f;
    // Traced as `sound` {clip, volume, pitch}.
    void PlayOneShot(const std::string& clip, const ShotOptions& options = {});
    // Plays the loop over and over; the loop already playing goes on. Traced as `music` {track}.
    void PlayLoop(const MusicLoop& loop);
    // Traced as `music` {track: ""} when a loop was playing.
    void StopLoop();
    // The loop playing, "" for none.
    const std::string& Loop() const { return loop_; }

  private:
    std::string loop_;
};

}  // namespace engine
