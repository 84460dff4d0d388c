#include "engine/backend/sdl/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// Loops closer than this to one step apart count as exactly one step, so a display refreshing at
// 59.94 Hz does not make the game skip or double a frame now and then.
constexpr double kVsyncSnap = 0.0005;
// Sums of steps are not exact in binary: five steps added up must still give five frames.
constexpr double kRounding = 1e-9;
}  // namespace

int FrameClock::Advance(double elapsed) {
    if (std::abs(elapsed - kStep) < kVsyncSnap) elapsed = kStep;
    due_ = std::min(due_ + std::max(elapsed, 0.0), kMaxCatchUp * kStep);
    int frames = 0;
    while (due_ >= kStep - kRounding) {
        due_ = std::max(due_ - kStep, 0.0);
        ++frames;
    }
    started_ = started_ || frames > 0;
    return frames;
}

}  // namespace engine::sdl
