#pragma once

#include <algorithm>

namespace vorrel {

// Eases a share of a movement's time (0 to 1) out: fast at first, settling gently at the end.
inline float EaseOut(float t) {
    const float left = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - left * left * left;
}

}  // namespace vorrel
