#pragma once

#include <bitset>
#include <cstddef>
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

// Read by game code: did this key go down in this frame? Kept as flags: a frame's keys are
// taken without heap work.
class Input {
  public:
    bool GetKeyDown(char c) const { return chars_.test(static_cast<unsigned char>(c)); }
    bool GetKeyDown(KeyCode k) const { return keys_.test(static_cast<size_t>(k)); }
    void SetFrame(const FrameInput& frame) {
        chars_.reset();
        keys_.reset();
        for (const char c : frame.charsDown) chars_.set(static_cast<unsigned char>(c));
        for (const KeyCode k : frame.keysDown) keys_.set(static_cast<size_t>(k));
    }
    // The key was taken (by an advert over the game): nothing else sees it in this frame.
    void Consume(KeyCode k) { keys_.reset(static_cast<size_t>(k)); }

  private:
    std::bitset<256> chars_;
    std::bitset<static_cast<size_t>(KeyCode::Right) + 1> keys_;
};

}  // namespace engine
