#pragma once

#include <map>
#include <string>

#include "engine/input/Input.h"

namespace engine {

// Inputs of a scripted run, by frame. One a line: "FRAME click NAME", "FRAME key CHAR" (a
// character, or left / up / right / escape), "FRAME back" (the Android back key),
// "FRAME tap X Y" (design pixels of the 640 x 1300 reference screen, from its top-left corner).
// Lines starting with # and blank lines are skipped.
struct Script {
    std::map<long long, FrameInput> frames;
    long long LastFrame() const { return frames.empty() ? 0 : frames.rbegin()->first; }
};

// False with "FILE:LINE: why" in `error` when a line is malformed, or why the file cannot be read
// (it is not a regular file, or reading it fails).
bool LoadScript(const std::string& path, Script& out, std::string& error);
bool ParseScript(const std::string& text, const std::string& name, Script& out, std::string& error);

}  // namespace engine
