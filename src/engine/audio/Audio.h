#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/Units.h"

namespace engine {

// The game's sound: the clips of a folder decoded once and mixed in software. A sound card pulls
// the mix from its own thread; without one, every frame mixes its own 1/60 s. Either way what is
// mixed can be recorded, so a recording holds what is heard.
class Audio {
  public:
    static constexpr int kRate = Mixer::kRate;
    static constexpr int kFrameSamples = kRate / kFrameRate;
    using Note = std::function<void(const std::string& line)>;

    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Loads the clips of the folder not loaded yet (a clip that cannot be read is one note) and
    // returns the names of the folder's clips it holds.
    std::vector<std::string> LoadFolder(const std::string& folder, const Note& note = {});
    // Heard from the end of the frame on; an unknown clip plays nothing.
    void Play(const std::string& clip, float volume, const ShotOptions& options = {});
    void PlayLoop(const MusicLoop& loop, float volume);
    void StopLoop();

    // The end of each frame: its plays start, and without a sound card its 1/60 s is mixed (when
    // recorded; else it passes unheard).
    void EndFrame();
    // A sound card asks for the next samples (on its own thread).
    void Pull(std::span<std::int16_t> out);
    // A sound card pulls the mix from now on (true), or no longer (false).
    void SetPulled(bool pulled);

    // Writes the mix from now on into a WAV file; false when it cannot be written.
    bool Record(const std::string& path);
    // Ends the file; false when a write failed.
    bool StopRecording();

  private:
    std::mutex mutex_;
    Mixer mixer_;
    bool pulled_ = false;
    bool recording_ = false;
    std::vector<std::int16_t> mixed_;  // mixed since the last frame's end and not yet recorded
    WavRecorder recorder_;
};

}  // namespace engine
