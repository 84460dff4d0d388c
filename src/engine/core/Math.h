#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Units.h"

namespace engine {

// The same number to the bit, as a value kept from before compares with its source. (The web's
// compiler has no std::bit_cast.)
inline bool SameBits(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// How far in from each edge of a screen its content keeps clear (a notch, a home bar).
struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const Insets&) const = default;
};

// 2D affine transform: [a c tx; b d ty]. Columns are the images of the x and y axes.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Compose(Vec2 position, float degrees, Vec2 scale);
    Affine operator*(const Affine& rhs) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Inverse() const;
    // Splits into position, rotation (degrees, 0..360) and scale; a reflection shows as a negative x scale.
    void Decompose(Vec2& position, float& degrees, Vec2& scale) const;
};

float NormalizeDegrees(float degrees);

}  // namespace engine
