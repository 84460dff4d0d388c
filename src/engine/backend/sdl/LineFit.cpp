#include "engine/backend/sdl/LineFit.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine::sdl {

namespace {

// Where each of the text's first `most` characters begins (UTF-8: the bytes that do not continue
// one), and, when the text has more, where the next one begins.
std::vector<size_t> CharacterStarts(std::string_view text, size_t most) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size() && starts.size() <= most; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

FittedLine FitLine(const std::string& text, int pixelSize, int minPixelSize, int maxWidth,
                   const LineWidth& width) {
    const auto fits = [&](const std::string& line, int size) { return width(line, size) <= maxWidth; };
    // Every character is drawn a pixel wide at least, so no more than maxWidth of them ever show:
    // a longer text is cut, and what lies past them is never measured.
    const size_t most = static_cast<size_t>(std::max(maxWidth, 0));
    const std::vector<size_t> starts = CharacterStarts(text, most);
    int size = std::max(pixelSize, minPixelSize);
    if (starts.empty()) return {text, size};
    if (starts.size() <= most) {
        if (fits(text, size)) return {text, size};
        // The largest size at which it fits, halving the sizes left to try each time.
        int lo = std::min(minPixelSize, size), hi = size - 1;
        if (fits(text, lo)) {
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (fits(text, mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            return {text, lo};
        }
        size = lo;
    } else {
        size = std::min(minPixelSize, size);
    }
    // Cut after the most whole characters that fit with "…", found by halving too.
    const auto cut = [&](size_t characters) { return text.substr(0, starts[characters]) + "\u2026"; };
    size_t lo = 0, hi = std::min(starts.size() - 1, most);
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(cut(mid), size))
            lo = mid;
        else
            hi = mid - 1;
    }
    return {cut(lo), size};
}

}  // namespace engine::sdl
