#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSamples)
    : ceiling_(ceiling), release_(1 - std::exp(-1 / releaseSamples)) {
    smoothed_.fill(1);
}

float Limiter::Process(float sample) {
    constexpr std::size_t L = kLookahead;
    const std::size_t slot = n_ % L;
    const float level = std::abs(sample);
    const float needed = level > ceiling_ ? ceiling_ / level : 1;
    // The least gain needed by the last L samples: a run of rising gains, oldest first.
    while (runSize_ > 0 && runGain_[(runFront_ + runSize_ - 1) % L] >= needed) --runSize_;
    runAt_[(runFront_ + runSize_) % L] = n_;
    runGain_[(runFront_ + runSize_) % L] = needed;
    ++runSize_;
    if (runAt_[runFront_] + L <= n_) runFront_ = (runFront_ + 1) % L, --runSize_;
    // Never above what the window needs, and back up only slowly.
    held_ = std::min(runGain_[runFront_], held_ + (1 - held_) * release_);
    // The mean of the last L held gains is at most what the sample leaving the delay needs: every
    // one of them covers it.
    smoothedSum_ += held_ - smoothed_[slot];
    smoothed_[slot] = held_;
    const float gain = static_cast<float>(smoothedSum_ / L);
    const float out = delayed_[(n_ + 1) % L];
    delayed_[slot] = sample;
    ++n_;
    return std::clamp(out * gain, -ceiling_, ceiling_);
}

}  // namespace engine
