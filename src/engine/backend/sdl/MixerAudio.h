#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine::sdl {

// Sound through SDL_mixer: every clip of a folder decoded once, each play on a free channel of 32
// with its own volume. Without an audio device it lists the clips and stays silent.
class MixerAudio : public AudioDevice {
  public:
    static constexpr int kChannels = 32;
    using Note = std::function<void(const std::string& line)>;

    explicit MixerAudio(Note note) : note_(std::move(note)) {}
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device; false (and one note) when there is none: the game then plays silent.
    bool Open();
    // Stops every sound and closes the device; later plays are silent. Safe to call from another
    // thread once the game no longer plays (SDL plays out two buffers first).
    void Close();
    std::vector<std::string> LoadFolder(const std::string& folder) override;
    void Play(const std::string& clip, float volume) override;

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    Note note_;
    std::atomic<bool> open_ = false;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> clips_;
};

}  // namespace engine::sdl
