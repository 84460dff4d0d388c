#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Platform.h"

namespace engine {

// The command line of the game program.
struct Options {
    bool headless = false;
    long long frames = -1;  // -1: the default (windowed: until quit; headless: script end or 36,000)
    std::string untilScene;
    std::string scene = "TitleLayer";
    std::string scriptPath;
    bool autoplay = false;
    std::string tracePath;
    std::string recordAudioPath;  // --record-audio FILE.wav: the game's mix as it is heard
    std::vector<std::pair<std::string, int32_t>> presets;
    std::string storePath;
    Platform platform = Platform::Desktop;
    bool platformGiven = false;
    std::string promoUrl;
    std::string ads = "load";
    uint64_t seed = 1;
    std::vector<std::pair<long long, std::string>> screenshots;
    std::vector<std::pair<long long, std::string>> dumps;
    // --window WxH: the window's size, and headless the size of screenshots; 0 keeps the default.
    int windowWidth = 0;
    int windowHeight = 0;
};

// Parses argv; on a bad flag returns false with one line in `error`.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

// The most pixels a headless screenshot is drawn with: it is drawn whole in memory, each picture
// rasterised for its size (4096 x 4096 took 0.8 GB, 8192 x 8192 2.9 GB). The app stores' largest,
// 2048 x 2732, is 5.6 million.
constexpr long long kLargestScreenshotPixels = 9'000'000;

// Headless, a --window larger than that is drawn at the largest size of about the same shape:
// returns the line that says so, or nothing when the size is kept.
std::string FitScreenshotSize(Options& options);

}  // namespace engine
