#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Building blocks of the game's sound effects: every clip is a sum of voices, each a tone or a
// band of noise with a pitch glide and an envelope.
namespace synth {

inline constexpr int kSampleRate = 44100;  // of the effects; music notes need less

enum class Source { Sine, Triangle, Noise };

// Exponential glide over the voice's length, in Hz: a tone's pitch or the centre of a noise band.
struct Glide {
    double from = 440;
    double to = 440;
};

// Raised-cosine rise, optional exponential decay, raised-cosine fall at the very end.
struct Envelope {
    double attack = 0.002;
    double decay = 0;  // time constant after the attack; 0 holds the level
    double release = 0.005;
};

// Copies of a voice at random start times within `spread` seconds (claps of an audience).
struct Scatter {
    int count = 1;
    double spread = 0;
    double pitchJitter = 0;  // relative, e.g. 0.3 = up to 30 % above or below
    double gainJitter = 0;   // relative, only downwards
};

struct Voice {
    Source source = Source::Sine;
    Glide pitch = {};
    double q = 0;        // noise only: band-pass quality; 0 leaves it white
    double fmRatio = 0;  // tones only: modulator / carrier frequency
    double fmIndex = 0;  // tones only: modulation depth in radians
    double start = 0;
    double length = 0.1;
    Envelope env = {};
    double gain = 1;  // peak of this voice in the mix
    Scatter scatter = {};
};

struct Recipe {
    std::string_view name;
    std::vector<Voice> voices;
    Envelope shape = {};  // over the whole clip; its fades keep the ends free of clicks
    int rate = kSampleRate;
};

// Deterministic noise: the same seed gives the same sounds on every build.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    double Uniform();  // [0, 1)
    double Bipolar() { return 2 * Uniform() - 1; }

  private:
    std::uint64_t state_;
};

inline constexpr double kPeak = 0.70794578;  // -3 dBFS

// Mixes the recipe's voices at its rate and scales the result to a peak of kPeak.
std::vector<double> Render(const Recipe& recipe);

}  // namespace synth
