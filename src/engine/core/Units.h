#pragma once

namespace engine {

// The facts every part of the engine and the game measures by, written once.
inline constexpr int kFrameRate = 60;            // frames of game time a second
inline constexpr float kPixelsPerUnit = 100.0f;  // design pixels per world unit
// The reference screen, portrait, in design pixels: every window shape shows at least this.
inline constexpr int kDesignWidth = 640;
inline constexpr int kDesignHeight = 1300;
// The camera's half-height in world units on the reference screen.
inline constexpr float kCameraSize = 6.5f;
inline constexpr float kDegToRad = 0.017453292f;

constexpr float DegToRad(float degrees) {
    return degrees * kDegToRad;
}
constexpr float RadToDeg(float radians) {
    return radians / kDegToRad;
}

}  // namespace engine
