#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Units.h"

namespace engine {

long long DueFrame(long long frame, double seconds) {
    // Whole frames, with a small tolerance so that 0.15 s is 9 frames and not 10 by float error.
    // A zero or negative delay means the next frame, so a call can never re-run itself in a loop.
    const auto frames = static_cast<long long>(std::ceil(seconds * kFrameRate - 1e-4));
    return frame + std::max(1LL, frames);
}

}  // namespace engine
