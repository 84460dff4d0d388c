#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Audio;
}

namespace engine::sdl {

// The sound card: SDL's audio callback pulls the game's mix from its own thread. Without an audio
// device the game plays on in silence.
class Speaker {
  public:
    using Note = std::function<void(const std::string& line)>;
    // Short buffers: a swing's sound must follow the press at once (512 samples are about 12 ms).
    static constexpr int kBufferSamples = 512;

    explicit Speaker(Note note) : note_(std::move(note)) {}
    ~Speaker() { Close(); }
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Opens the default device, which then pulls `audio`; false (and one note) when there is none.
    bool Open(Audio& audio);
    // While the game is away its sound stands still and the card is silent.
    void Pause(bool paused);
    // Stops the sound and closes the device; the mix is made by the frames again. Safe to call
    // from another thread once the game no longer plays (SDL plays out its buffers first).
    void Close();

  private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);
    Note note_;
    Audio* audio_ = nullptr;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    std::atomic<bool> open_ = false;
};

}  // namespace engine::sdl
