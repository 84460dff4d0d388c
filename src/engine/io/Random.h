#pragma once

#include <cstdint>

namespace engine {

// Uniform random integers, the same sequence for the same seed on every platform.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    void Seed(uint64_t seed) { state_ = seed; }

  private:
    uint64_t Next();
    uint64_t state_;
};

}  // namespace engine
