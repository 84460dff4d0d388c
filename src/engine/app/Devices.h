#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/io/Platform.h"
#include "engine/render/Screen.h"

namespace engine {

class Audio;
class HttpClient;
class Log;
class Store;
class UrlOpener;

// What a platform hands the engine: its devices. Every pointer must outlive the engine.
struct Devices {
    Store* store = nullptr;
    Log* log = nullptr;  // the engine keeps its own when none is given
    Audio* audio = nullptr;
    HttpClient* http = nullptr;  // none: every download fails
    UrlOpener* urls = nullptr;   // none: pages are only traced
    Platform platform = Platform::Desktop;
    Screen screen;
};

// Which key presses the UI buttons whose "shortcut" is that name ({KeyCode::Left, "left"}).
using Shortcuts = std::vector<std::pair<KeyCode, std::string>>;

// What the game brings to the engine: its files, its random seed and its keys.
struct Content {
    std::string assetDir;  // scenes/, prefabs/, pictures/ and the rest of what the game ships
    std::string soundDir;  // the sound clips
    uint64_t seed = 1;
    Shortcuts shortcuts;  // none: no key presses a button
};

}  // namespace engine
