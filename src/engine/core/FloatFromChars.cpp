#include "engine/core/FloatFromChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of `word` (case-insensitive) at the start of [p, last), or 0 when it is not there.
size_t Word(const char* p, const char* last, std::string_view word) {
    if (static_cast<size_t>(last - p) < word.size()) return 0;
    for (size_t i = 0; i < word.size(); ++i)
        if ((p[i] | 0x20) != word[i]) return 0;
    return word.size();
}

const char* SkipDigits(const char* p, const char* last) {
    while (p != last && IsDigit(*p)) ++p;
    return p;
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (const size_t n = Word(p, last, "inf")) {
        p += Word(p, last, "infinity") ? 8 : n;
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return {p, std::errc()};
    }
    if (const size_t n = Word(p, last, "nan")) {
        p += n;
        out = negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
        return {p, std::errc()};
    }
    // Only the decimal form is read, so strtof never sees its hexadecimal one, a sign or a space.
    const char* mantissa = p;
    p = SkipDigits(p, last);
    bool digits = p != mantissa;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        p = SkipDigits(p, last);
        digits = digits || p != fraction;
    }
    if (!digits) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && IsDigit(*exponent)) p = SkipDigits(exponent, last);
    }
    const std::string text(first, p);
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    // strtof also reports tiny (subnormal) results; only a value it could not hold is out of range.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return {p, std::errc::result_out_of_range};
    out = value;
    return {p, std::errc()};
}

}  // namespace engine
