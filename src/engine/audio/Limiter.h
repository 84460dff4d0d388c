#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Keeps a mix under its ceiling without clipping: a peak is seen kLookahead samples before it is
// played, and the gain glides down over those samples and back up slowly after it. The output is
// the input delayed by kLookahead - 1 samples.
class Limiter {
  public:
    static constexpr std::size_t kLookahead = 64;  // 1.5 ms at 44.1 kHz

    // `releaseSamples`: the time constant of the gain's return, in samples.
    Limiter(float ceiling, float releaseSamples);

    float Process(float sample);

  private:
    float ceiling_;
    float release_;
    std::array<float, kLookahead> delayed_{};
    // The gains each recent sample needs, kept as a rising run so that the front is their least.
    std::array<std::size_t, kLookahead> runAt_{};
    std::array<float, kLookahead> runGain_{};
    std::size_t runFront_ = 0, runSize_ = 0;
    std::array<float, kLookahead> smoothed_{};
    double smoothedSum_ = kLookahead;
    float held_ = 1;
    std::size_t n_ = 0;
};

}  // namespace engine
