#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Left, Up, Right };

// What the player did since the previous frame.
struct FrameInput {
    std::set<char> charsDown;    // keys that went down, by character ('d', 'f', ...)
    std::set<KeyCode> keysDown;  // keys that went down, by key code (Escape is the back key)
    std::vector<Vec2> presses;   // pointer / touch presses on the canvas, design pixels, centre origin, y up
    std::vector<std::string> clicks;  // presses of named buttons (scripts)
};

// Read by game code: did this key go down in this frame?
class Input {
  public:
    bool GetKeyDown(char c) const { return frame_.charsDown.count(c) != 0; }
    bool GetKeyDown(KeyCode k) const { return frame_.keysDown.count(k) != 0; }
    void SetFrame(FrameInput frame) { frame_ = std::move(frame); }
    // The key was taken (by an advert over the game): nothing else sees it in this frame.
    void Consume(KeyCode k) { frame_.keysDown.erase(k); }
    const FrameInput& Frame() const { return frame_; }

  private:
    FrameInput frame_;
};

}  // namespace engine
