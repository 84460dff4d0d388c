#pragma once

#include <functional>
#include <string>

namespace engine::sdl {

struct FittedLine {
    std::string text;
    int pixelSize;
};

// Measures a line of UTF-8 text set at a pixel size: its width in pixels.
using LineWidth = std::function<int(const std::string& text, int pixelSize)>;

// A line within `maxWidth` pixels: set smaller down to `minPixelSize`, then cut after a whole
// character with "…".
FittedLine FitLine(const std::string& text, int pixelSize, int minPixelSize, int maxWidth,
                   const LineWidth& width);

}  // namespace engine::sdl
