#include "engine/backend/sdl/SvgScreen.h"

#include <algorithm>
#include <optional>

#include "engine/io/Printable.h"

namespace engine::sdl {

namespace {

// 10^5: the smallest order of magnitude refused.
constexpr long kRefusedOrder = 5;
// The rasteriser multiplies by 10 to the exponent in doubles: past this that is infinite, and even
// zero times it is not a number.
constexpr long kInfiniteExponent = 309;
// An exponent this large is already far out of range; longer ones are not read further.
constexpr long kLargestExponent = 1'000'000;
// How much of a refused value a reason quotes.
constexpr size_t kQuoted = 40;

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    return text;
}

// Attributes and style properties the rasteriser reads numbers from.
bool TakesNumbers(std::string_view name) {
    static constexpr std::string_view kNames[] = {"x",
                                                  "y",
                                                  "x1",
                                                  "y1",
                                                  "x2",
                                                  "y2",
                                                  "cx",
                                                  "cy",
                                                  "r",
                                                  "rx",
                                                  "ry",
                                                  "fx",
                                                  "fy",
                                                  "width",
                                                  "height",
                                                  "d",
                                                  "points",
                                                  "viewBox",
                                                  "transform",
                                                  "gradientTransform",
                                                  "opacity",
                                                  "fill-opacity",
                                                  "stroke-opacity",
                                                  "stop-opacity",
                                                  "stroke-width",
                                                  "stroke-dasharray",
                                                  "stroke-dashoffset",
                                                  "stroke-miterlimit",
                                                  "font-size",
                                                  "offset"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

bool TakesColour(std::string_view name) {
    return name == "fill" || name == "stroke" || name == "stop-color";
}

// The first number of the text that is too large, read as the rasteriser reads numbers: a sign,
// digits around a point, an exponent (white space allowed after its 'e', as strtol skips it).
std::optional<std::string_view> TooLarge(std::string_view text) {
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const size_t start = i;
        if (text[i] == '+' || text[i] == '-') ++i;
        const size_t whole = i;
        while (i < n && Digit(text[i])) ++i;
        const size_t point = i;
        size_t fraction = i, end = i;
        if (i < n && text[i] == '.') {
            fraction = ++i;
            while (i < n && Digit(text[i])) ++i;
            end = i;
        }
        if (point == whole && end == fraction) {
            i = start + 1;
            continue;
        }
        long exponent = 0;
        if (i < n && (text[i] == 'e' || text[i] == 'E')) {
            size_t j = i + 1;
            while (j < n && Space(text[j])) ++j;
            const bool negative = j < n && text[j] == '-';
            if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
            if (j < n && Digit(text[j])) {
                for (; j < n && Digit(text[j]); ++j)
                    exponent = std::min(exponent * 10 + (text[j] - '0'), kLargestExponent);
                if (negative) exponent = -exponent;
                i = j;
            }
        }
        if (exponent >= kInfiniteExponent) return text.substr(start, i - start);
        // The order of magnitude of its first digit that is not zero.
        size_t first = whole;
        while (first < point && text[first] == '0') ++first;
        long order = 0;
        if (first < point) {
            order = static_cast<long>(point - first) - 1 + exponent;
        } else {
            size_t k = fraction;
            while (k < end && text[k] == '0') ++k;
            if (k == end) continue;  // zero
            order = -static_cast<long>(k - fraction) - 1 + exponent;
        }
        if (order >= kRefusedOrder) return text.substr(start, i - start);
    }
    return std::nullopt;
}

std::string Quote(std::string_view text) {
    return "\"" + Printable(text, kQuoted, "\"") + (text.size() > kQuoted ? "..." : "") + "\"";
}

// One attribute or style property: why it is unsafe, or nothing.
std::string Property(std::string_view name, std::string_view value) {
    if (TakesNumbers(name)) {
        if (const auto number = TooLarge(value))
            return std::string(name) + " " + Quote(*number) + " is beyond what can be drawn";
    } else if (TakesColour(name)) {
        const std::string_view colour = Trimmed(value);
        if (!colour.starts_with("rgb(")) return {};
        const std::string_view inside = colour.substr(4, colour.find(')') - 4);
        if (inside.find_first_not_of("0123456789.,%+-eE \t\n\v\f\r") != std::string_view::npos)
            return std::string(name) + " " + Quote(colour) + " is not a colour of numbers";
        if (const auto number = TooLarge(inside))
            return std::string(name) + " " + Quote(*number) + " is beyond what can be drawn";
    }
    return {};
}

// A style: properties "name: value" separated by ';'.
std::string Style(std::string_view text) {
    while (!text.empty()) {
        const std::string_view declaration = text.substr(0, text.find(';'));
        text.remove_prefix(std::min(text.size(), declaration.size() + 1));
        const size_t colon = declaration.find(':');
        const std::string_view name = Trimmed(declaration.substr(0, colon));
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view{} : Trimmed(declaration.substr(colon + 1));
        if (std::string why = Property(name, value); !why.empty()) return why;
    }
    return {};
}

// The element a start tag opens, as the rasteriser names it: everything up to the first white space
// ("stop/" is no stop). Empty for an end tag, a comment or a declaration.
std::string_view ElementName(std::string_view tag) {
    size_t i = 0;
    while (i < tag.size() && Space(tag[i])) ++i;
    if (i == tag.size() || tag[i] == '/' || tag[i] == '?' || tag[i] == '!') return {};
    size_t end = i;
    while (end < tag.size() && !Space(tag[end])) ++end;
    return tag.substr(i, end - i);
}

// A tag's text between '<' and '>', its attributes split as the rasteriser splits them.
std::string Tag(std::string_view tag) {
    const std::string_view element = ElementName(tag);
    if (element.empty()) return {};
    size_t i = element.data() - tag.data() + element.size() + 1;
    const size_t n = tag.size();
    while (i < n) {
        while (i < n && Space(tag[i])) ++i;
        if (i >= n || tag[i] == '/') break;
        const size_t nameStart = i;
        while (i < n && !Space(tag[i]) && tag[i] != '=') ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        ++i;
        while (i < n && tag[i] != '"' && tag[i] != '\'') ++i;
        if (i >= n) break;
        const char quote = tag[i++];
        const size_t valueStart = i;
        while (i < n && tag[i] != quote) ++i;
        const std::string_view value = tag.substr(valueStart, std::min(i, n) - valueStart);
        ++i;
        std::string why = name == "style" ? Style(value) : Property(name, value);
        if (!why.empty()) return why;
    }
    return {};
}

// Text between tags: the styles of a <style> element, "selector { properties }", read as the
// rasteriser reads them. A class named there whose properties are not closed in the same text would
// be handed to the rasteriser's style reader as nothing at all, on which it crashes.
std::string Content(std::string_view text) {
    enum { Between, Selector, Properties } state = Between;
    int openClasses = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (state == Properties) {
            if (c == '{') {
                start = i + 1;
            } else if (c == '}') {
                if (std::string why = Style(text.substr(start, i - start)); !why.empty()) return why;
                openClasses = 0;
                state = Between;
            }
        } else if (Space(c) || c == '{' || c == ',') {
            if (state == Selector) {
                openClasses += text[start] == '.';
                start = i + 1;
                state = c == ',' ? Between : Properties;
            }
        } else if (state == Between) {
            start = i;
            state = Selector;
        }
    }
    return openClasses > 0 ? "style of a class is left open" : "";
}

// The rasteriser gives each <stop> to the gradient begun last, wherever the stop stands, and fills a
// gradient of exactly one stop by reading 256 stops from it, past its end. A shape takes its gradient
// as it stands when the shape is read, so the count is checked at every element but a stop.
class GradientStops {
  public:
    std::string Element(std::string_view name) {
        if (name.empty()) return {};
        if (name == "stop") {
            if (stops_) ++*stops_;
            return {};
        }
        if (std::string why = End(); !why.empty()) return why;
        if (name == "linearGradient" || name == "radialGradient") stops_ = 0;
        return {};
    }
    std::string End() const { return stops_ == 1 ? "a gradient of one stop" : ""; }

  private:
    std::optional<int> stops_;  // of the gradient begun last, if any
};

}  // namespace

std::string UnsafeForRasteriser(std::string_view svg) {
    GradientStops gradients;
    size_t mark = 0;
    bool inTag = false;
    for (size_t i = 0; i < svg.size(); ++i) {
        if (svg[i] == '<' && !inTag) {
            if (std::string why = Content(svg.substr(mark, i - mark)); !why.empty()) return why;
            inTag = true;
            mark = i + 1;
        } else if (svg[i] == '>' && inTag) {
            const std::string_view tag = svg.substr(mark, i - mark);
            if (std::string why = Tag(tag); !why.empty()) return why;
            if (std::string why = gradients.Element(ElementName(tag)); !why.empty()) return why;
            inTag = false;
            mark = i + 1;
        }
    }
    // What is left at the end, though the rasteriser reads none of it.
    if (std::string why = inTag ? Tag(svg.substr(mark)) : Content(svg.substr(mark)); !why.empty()) return why;
    return gradients.End();
}

}  // namespace engine::sdl
