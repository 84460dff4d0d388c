#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MusicLoop.h"

namespace engine {

struct ShotOptions {
    float pitch = 1;          // 2 plays the clip an octave up and in half the time
    bool ducksMusic = false;  // the music steps back while it plays (a jingle)
};

// The game's mix, made in software: one-shot clips overlapping freely and one music loop, kept
// under full scale by a limiter. Plays asked for between two Commits start together at the
// second; Render makes the mix's next samples. Not locked: its owner keeps one thread at a time.
class Mixer {
  public:
    static constexpr int kRate = 44100;
    // One-shots heard at once; one more fades out the oldest.
    static constexpr std::size_t kVoices = 32;
    static constexpr std::size_t kMusicVoices = 16;
    // The mix's ceiling, -1 dBFS.
    static constexpr float kCeiling = 0.891f;
    // The music under a jingle, and how fast it steps back and returns (seconds).
    static constexpr float kDuckedMusic = 0.3f;
    static constexpr float kDuckTime = 0.03f;
    static constexpr float kReturnTime = 0.4f;
    // A stopped loop and a voice given up fade out over this (seconds).
    static constexpr float kFadeOut = 0.1f;
    static constexpr float kSteal = 0.003f;

    Mixer();

    void AddClip(const std::string& name, Clip clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // An unknown clip plays nothing.
    void Play(const std::string& clip, float volume, const ShotOptions& options);
    // Starts the loop from its beginning; the loop playing before fades out.
    void PlayLoop(const MusicLoop& loop, float volume);
    void StopLoop();
    // The plays asked for since the last Commit start with the next sample. One clip asked for
    // several times is played once, louder by the square root of their number (as that many
    // different sounds would add up) instead of by their number, and at the last one's pitch.
    void Commit();
    void Render(std::span<std::int16_t> out);
    // That many samples' time goes by unheard: the voices move on and end, the loop's notes start,
    // nothing is mixed.
    void Pass(std::size_t samples);

    std::size_t VoicesPlaying() const { return voices_.size(); }

  private:
    struct Request {
        std::string clip;
        float volume;
        ShotOptions options;
        int times;
    };
    struct Voice {
        const Clip* clip;
        double position = 0;  // in the clip's samples
        double step = 1;
        float gain = 1;
        bool music = false;
        bool ducks = false;
        int delay = 0;    // samples of the next Render before it starts
        float fade = 0;   // per sample while fading out, else 0
        float level = 1;  // what the fade has left
    };
    struct Note {
        long long at;
        const Clip* clip;
        float pitch;
        float gain;
    };

    Voice Start(const Clip& clip, float gain, float pitch);
    void FadeOut(Voice& voice, float seconds);
    void StartNotes(std::size_t count);
    void Make(Voice& voice, std::span<float> mix, std::span<const float> music);
    void RenderPiece(std::span<std::int16_t> out);

    std::map<std::string, Clip> clips_;
    std::vector<Request> requests_;
    std::vector<Voice> voices_;
    // The loop playing: its notes in order, in samples, the next one due, where it stands.
    std::vector<Note> notes_;
    long long loopLength_ = 0;
    long long loopAt_ = 0;
    std::size_t nextNote_ = 0;
    float musicVolume_ = 1;
    float musicGain_ = 1;  // follows the ducking
    Limiter limiter_;
    std::vector<float> mix_, music_;
};

}  // namespace engine
