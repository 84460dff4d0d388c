/*
 * Turns the command line into an Options value, and separately shrinks a headless picture size
 * that is too large. ParseOptions walks argv once from left to right, and a flag that needs a
 * value takes the next argument. A repeated flag replaces its earlier value, except --set,
 * --screenshot and --dump, which add to their lists. The first bad flag ends the parse, with the
 * options before it already stored.
 */
#include "engine/app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The whole text must be the number: "12x" stops at the x and fails. Empty text, a leading space
// or plus sign, and a value outside T's range fail too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "FRAME:FILE" with a non-negative frame and a non-empty file.
bool ParseFrameFile(const std::string& text, std::pair<long long, std::string>& out) {
    // Splits at the first colon, so the file's name may hold others: "10:a:b.png" gives frame 10
    // and "a:b.png".
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    return ParseNumber(text.substr(0, colon), out.first) && out.first >= 0 &&
           !(out.second = text.substr(colon + 1)).empty();
}

// "WxH" in pixels, each side within what a renderer can draw.
bool ParseSize(const std::string& text, int& width, int& height) {
    constexpr int kLargest = 8192;
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // "800x600x2" is refused, because the part after the first x, "600x2", is not a number.
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= kLargest && height <= kLargest;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the next argument whatever it looks like: "--trace --headless" names a file
        // "--headless" and does not turn headless on.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        // Each branch folds its checks into `ok`, tested once below. For --platform the last term
        // is an assignment, reached only when the value was recognised.
        bool ok = true;
        if (flag == "--headless")
            o.headless = true;
        else if (flag == "--autoplay")
            o.autoplay = true;
        else if (flag == "--frames")
            ok = value(v) && ParseNumber(v, o.frames) && o.frames >= 0;
        else if (flag == "--until-scene")
            ok = value(o.untilScene) && !o.untilScene.empty();
        else if (flag == "--scene")
            ok = value(o.scene) && !o.scene.empty();
        else if (flag == "--script")
            ok = value(o.scriptPath);
        else if (flag == "--trace")
            ok = value(o.tracePath) && !o.tracePath.empty();
        else if (flag == "--record-audio")
            ok = value(o.recordAudioPath) && !o.recordAudioPath.empty();
        else if (flag == "--store")
            ok = value(o.storePath) && !o.storePath.empty();
        else if (flag == "--promo-url")
            ok = value(o.promoUrl);
        else if (flag == "--seed")
            ok = value(v) && ParseNumber(v, o.seed);
        else if (flag == "--platform")
            ok = value(v) && ParsePlatform(v, o.platform) && (o.platformGiven = true);
        else if (flag == "--ads")
            ok = value(o.ads) && (o.ads == "load" || o.ads == "fail" || o.ads == "never");
        else if (flag == "--set") {
            ok = value(v);
            const auto eq = v.find('=');
            int32_t n = 0;
            // The name must not be empty and the value must fit 32 bits: "coins=5" adds {"coins",
            // 5}, while "=5" and "coins=" fail.
            ok = ok && eq != std::string::npos && eq > 0 && ParseNumber(v.substr(eq + 1), n);
            if (ok) o.presets.emplace_back(v.substr(0, eq), n);
        } else if (flag == "--window") {
            ok = value(v) && ParseSize(v, o.windowWidth, o.windowHeight);
        } else if (flag == "--screenshot" || flag == "--dump") {
            std::pair<long long, std::string> item;
            ok = value(v) && ParseFrameFile(v, item);
            if (ok) (flag == "--dump" ? o.dumps : o.screenshots).push_back(item);
        } else {
            error = "Unknown flag " + flag + " (see the README for the command line)";
            return false;
        }
        if (!ok) {
            // Flags that read straight into `o` leave `v` empty, so their message names the flag
            // alone.
            error = "Bad or missing value for " + flag + (v.empty() ? "" : ": " + v);
            return false;
        }
    }
    return true;
}

std::string FitScreenshotSize(Options& o) {
    // Widened before multiplying, so the product cannot overflow an int. The default 0 x 0 gives 0
    // and is kept.
    const long long pixels = static_cast<long long>(o.windowWidth) * o.windowHeight;
    if (!o.headless || pixels <= kLargestScreenshotPixels) return {};
    // The square root spreads the cut over both sides: 8192 x 8192 gives 3000 / 8192, so 3000 x
    // 3000. The casts below round down, which keeps the result within the limit.
    const double shrink =
        std::sqrt(static_cast<double>(kLargestScreenshotPixels) / static_cast<double>(pixels));
    const std::string asked = std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight);
    o.windowWidth = std::max(1, static_cast<int>(o.windowWidth * shrink));
    o.windowHeight = std::max(1, static_cast<int>(o.windowHeight * shrink));
    return "--window " + asked + " is more than the " + std::to_string(kLargestScreenshotPixels) +
           " pixels a screenshot is drawn with: drawn at " + std::to_string(o.windowWidth) + "x" +
           std::to_string(o.windowHeight);
}

}  // namespace engine
