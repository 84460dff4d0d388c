#pragma once

#include "engine/core/Units.h"

namespace engine::sdl {

// Turns the wall time between loops of the windowed game into whole 1/60 s frames: time adds up
// in an accumulator, a frame runs for every full step, a stall is caught up by a few frames at
// most, and time spent paused is never game time.
class FrameClock {
  public:
    static constexpr double kStep = 1.0 / kFrameRate;
    // After a stall (a dragged window, a slow disk) the game catches up this many frames at most.
    static constexpr int kMaxCatchUp = 5;

    // Adds the seconds since the previous call; returns how many frames are due now.
    int Advance(double elapsed);
    // Back from a pause: the time away is dropped and the next frame is one full step later. A
    // window reported hidden while it opens does not hold back the first frame.
    void Resume() { due_ = started_ ? 0 : kStep; }
    // Seconds until the next frame is due, counted from the last call of Advance.
    double UntilNextFrame() const { return kStep - due_; }

  private:
    double due_ = kStep;  // the first frame runs at once
    bool started_ = false;
};

}  // namespace engine::sdl
