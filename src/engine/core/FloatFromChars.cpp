#include "engine/core/FloatFromChars.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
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

// The decimal number [first, last) (digits, an optional point and fraction, an optional exponent)
// when it has at most seven digits and a power of ten within ten: its digits and that power are
// then exact floats, and one multiplication or division rounds the way strtof does, at a tenth
// of its cost (the stage table is some eight thousand such numbers read at every start).
std::optional<float> Exactly(const char* first, const char* last, bool negative) {
    constexpr int kDigits = 7;      // below 2^24: exact in a float
    constexpr int kTenPowers = 10;  // 10^10 = 2^10 * 5^10, and 5^10 is below 2^24
    constexpr float kPowers[kTenPowers + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                               1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    std::int32_t digits = 0;
    int count = 0, scale = 0;
    const char* p = first;
    for (bool fraction = false; p != last; ++p) {
        if (*p == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!IsDigit(*p)) break;
        if (++count > kDigits) return std::nullopt;
        digits = digits * 10 + (*p - '0');
        scale -= fraction;
    }
    if (p != last) {  // the exponent
        ++p;
        const bool down = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        int exponent = 0;
        for (; p != last; ++p) {
            exponent = exponent * 10 + (*p - '0');
            if (exponent > 2 * kTenPowers) return std::nullopt;
        }
        scale += down ? -exponent : exponent;
    }
    if (scale < -kTenPowers || scale > kTenPowers) return std::nullopt;
    const float value = scale < 0 ? static_cast<float>(digits) / kPowers[-scale]
                                  : static_cast<float>(digits) * kPowers[scale];
    return negative ? -value : value;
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
    if (const std::optional<float> exact = Exactly(mantissa, p, negative)) {
        out = *exact;
        return {p, std::errc()};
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
