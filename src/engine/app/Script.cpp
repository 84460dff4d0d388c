/*
 * Turns the text of an input script into per-frame input. LoadScript reads the file whole and
 * hands the text to ParseScript, which goes line by line and lets ParseLine add each action to the
 * FrameInput of its frame. The first malformed line ends the parse with a message; what earlier
 * lines added stays in `out`.
 */
#include "engine/app/Script.h"

#include <fcntl.h>

#include <sstream>

#include "engine/io/RegularFile.h"

namespace engine {

namespace {

bool NamedKey(const std::string& word, FrameInput& input) {
    static const std::map<std::string, KeyCode> keys{
        {"left", KeyCode::Left}, {"up", KeyCode::Up}, {"right", KeyCode::Right}, {"escape", KeyCode::Escape}};
    const auto it = keys.find(word);
    if (it == keys.end()) return false;
    input.keysDown.insert(it->second);
    return true;
}

// The action's words must fill the rest of the line: a missing argument fails, and so does a word
// left over, so "5 back now" is refused.
bool ParseLine(std::istringstream& in, FrameInput& input) {
    std::string action, arg;
    in >> action;
    if (action == "click") {
        if (!(in >> arg)) return false;
        input.clicks.push_back(arg);
    } else if (action == "key") {
        if (!(in >> arg)) return false;
        if (arg.size() == 1)
            input.charsDown.insert(arg[0]);
        else if (!NamedKey(arg, input))
            return false;
    } else if (action == "back") {
        input.keysDown.insert(KeyCode::Escape);
    } else if (action == "tap") {
        float x, y;
        if (!(in >> x >> y)) return false;
        // Moves the origin to the middle of the 640 x 1300 screen and turns y upward: tap 0 0
        // becomes (-320, 650), tap 320 650 becomes (0, 0).
        input.presses.push_back({x - 320.0f, 650.0f - y});
    } else {
        return false;
    }
    std::string extra;
    return !(in >> extra);
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& name, Script& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        long long frame = -1;
        // Frames count from 1. Lines with the same frame share one entry, so their actions add up.
        if (!(in >> frame) || frame < 1 || !ParseLine(in, out.frames[frame])) {
            error = name + ":" + std::to_string(number) + ": expected FRAME click|key|back|tap ..., got \"" +
                    line + "\"";
            return false;
        }
    }
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
    // A script is a few lines a frame at most; a file the size of a film is not one.
    constexpr size_t kLargest = 64 * 1024 * 1024;
    const RegularFile file(path, O_RDONLY);
    std::string text, problem = file.Problem();
    if (!file.IsOpen() || !file.ReadAll(text, kLargest, problem)) {
        error = "Cannot read script " + path + ": it " + problem;
        return false;
    }
    return ParseScript(text, path, out, error);
}

}  // namespace engine
