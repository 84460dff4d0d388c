// Fitting a line into its width: set smaller, then cut with "…", with few measurements whatever
// the text's length (a 30,000-character name from outside froze the title for a minute).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/sdl/LineFit.h"

namespace {

// Characters of UTF-8 text: the bytes that do not continue one.
int Characters(const std::string& text) {
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A font whose every character is half its pixel size wide; it counts what it is asked to measure.
struct CountingFont {
    int measured = 0;
    int longest = 0;
    engine::sdl::LineWidth Width() {
        return [this](const std::string& text, int pixelSize) {
            ++measured;
            longest = std::max(longest, Characters(text));
            return Characters(text) * pixelSize / 2;
        };
    }
};

struct Fit {
    const char* what;
    std::string text;
    int pixelSize, minPixelSize, maxWidth;
    std::string fitted;
    int fittedSize;
};

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(LineFit, ShrinksThenCutsMeasuringAFewLinesOfWhatCanShow) {
    const Fit cases[] = {
        {"fits as it is", "koi", 20, 14, 150, "koi", 20},
        {"fits smaller", Repeat("a", 20), 20, 14, 150, Repeat("a", 20), 15},
        {"cut at the smallest size", Repeat("a", 40), 20, 14, 150, Repeat("a", 20) + "\u2026", 14},
        {"cut after whole characters", Repeat("名", 40), 20, 14, 150, Repeat("名", 20) + "\u2026", 14},
        {"30,000 characters", Repeat("x", 30000), 20, 14, 150, Repeat("x", 20) + "\u2026", 14},
        {"30,000 characters, not all ASCII", Repeat("ほ", 10000) + Repeat("x", 20000), 20, 14, 150,
         Repeat("ほ", 20) + "\u2026", 14},
    };
    for (const Fit& c : cases) {
        SCOPED_TRACE(c.what);
        CountingFont font;
        const engine::sdl::FittedLine fit =
            engine::sdl::FitLine(c.text, c.pixelSize, c.minPixelSize, c.maxWidth, font.Width());
        EXPECT_EQ(fit.text, c.fitted);
        EXPECT_EQ(fit.pixelSize, c.fittedSize);
        // About a halving for each size tried and each character of what can show.
        const int bound = 2 * static_cast<int>(std::ceil(std::log2(c.pixelSize - c.minPixelSize + 1) +
                                                         std::log2(c.maxWidth + 2))) +
                          4;
        EXPECT_LE(font.measured, bound);
        EXPECT_LE(font.longest,
                  std::max(Characters(c.text) <= c.maxWidth ? Characters(c.text) : 0, c.maxWidth + 2))
            << "only what can show is measured";
    }
}

}  // namespace
