#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
long long currentFrame = 0;
}

void SetCurrentFrame(long long frame) {
    currentFrame = frame;
}
long long CurrentFrame() {
    return currentFrame;
}

long long DueFrame(long long frame, double seconds) {
    // Whole frames, with a small tolerance so that 0.15 s is 9 frames and not 10 by float error.
    // A zero or negative delay means the next frame, so a call can never re-run itself in a loop.
    const auto frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-4));
    return frame + std::max(1LL, frames);
}

}  // namespace engine
