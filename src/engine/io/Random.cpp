#include "engine/io/Random.h"

namespace engine {

// SplitMix64: fixed arithmetic, so a seed gives the same sequence with any compiler or library.
uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^64 mod span would make the low values of the range more likely; redraw them.
    const uint64_t rejectBelow = (0 - span) % span;
    uint64_t draw = Next();
    while (draw < rejectBelow) draw = Next();
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

}  // namespace engine
