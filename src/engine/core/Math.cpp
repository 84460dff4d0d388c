/*
 * Builds, combines, inverts and splits 2D affine transforms, and wraps angles. Decompose undoes
 * Compose for matrices without skew.
 */
#include "engine/core/Math.h"

namespace engine {

Affine Affine::Compose(Vec2 position, float degrees, Vec2 scale) {
    const float r = DegToRad(degrees);
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale applies first, then rotation, then translation: 90 degrees with scale (2, 1) sends the
    // x axis to about (0, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale can't be inverted; the result is the identity.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Affine::Decompose(Vec2& position, float& degrees, Vec2& scale) const {
    position = {tx, ty};
    const float det = a * d - b * c;
    float sx = std::sqrt(a * a + b * b);
    const float sy = std::sqrt(c * c + d * d);
    // Dividing by a negative sx below takes the mirror out of the angle: a = -1, d = 1 gives 0
    // degrees and scale (-1, 1).
    if (det < 0) sx = -sx;
    degrees = sx == 0 ? 0.0f : NormalizeDegrees(RadToDeg(std::atan2(b / sx, a / sx)));
    scale = {sx, sy};
}

float NormalizeDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-8 rounds to exactly 360 after the addition, and this brings it
    // to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace engine
