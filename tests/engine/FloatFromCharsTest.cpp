/*
 * Holds the engine's portable float reader to the behaviour of std::from_chars, comparing the
 * error, the number of characters consumed and the resulting value. Two small wrappers run one
 * text through either reader and return the same struct, so the tests can compare the outcomes
 * field by field. One test covers grammar and range corner cases, one compares a large generated
 * set bit by bit, and the last checks fixed results without consulting the standard reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FloatFromChars.h"

namespace {

struct Parsed {
    std::errc error;
    size_t read;  // characters consumed
    float value;  // what `out` holds afterwards (it starts at 7)
};

Parsed Portable(const std::string& text) {
    // A failed parse must leave its output alone, so a 7 that survives shows nothing was written.
    // Both wrappers have to start from the same number, or failing inputs would compare unequal.
    float value = 7;
    const auto [ptr, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    return {error, static_cast<size_t>(ptr - text.data()), value};
}

// Needs a standard library that provides the float overload of std::from_chars.
Parsed Standard(const std::string& text) {
    float value = 7;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return {error, static_cast<size_t>(ptr - text.data()), value};
}

// The web build's libc++ has no float from_chars; the portable one must read what the standard
// one reads, stop where it stops and fail where it fails.
TEST(FloatFromChars, ReadsFloatsAsTheStandardLibraryDoes) {
    // Besides plain numbers, the list has texts that parse only in part: "1e+" has no exponent
    // digits, so reading stops after the 1. A leading plus or space is refused outright, as
    // std::from_chars accepts neither.
    const std::vector<std::string> inputs = {"0",
                                             "1.5",
                                             "-0.25e2",
                                             "348",
                                             "229.5",
                                             ".5",
                                             "5.",
                                             "1e3",
                                             "1E-3",
                                             "2.5e+1",
                                             "-0",
                                             "00012.50",
                                             "3.25xyz",
                                             "1e",
                                             "1e+",
                                             "1e-x",
                                             "0x10",
                                             "1..2",
                                             "12,5",
                                             "4 ",
                                             "inf",
                                             "-Infinity",
                                             "nan",
                                             "infx",
                                             "",
                                             "-",
                                             ".",
                                             "+1",
                                             " 1",
                                             "e5",
                                             "abc",
                                             "--1",
                                             "1e39",
                                             "-1e39",
                                             "1e-40",
                                             "0e999",
                                             "340282346638528859811704183484516925440",
                                             "0.000000000000000000000000000000000000000000001"};
    for (const std::string& text : inputs) {
        SCOPED_TRACE("\"" + text + "\"");
        const Parsed mine = Portable(text), standard = Standard(text);
        EXPECT_EQ(mine.error, standard.error);
        EXPECT_EQ(mine.read, standard.read);
        // NaN never equals itself, so an equality check would fail even when both readers agree.
        if (std::isnan(standard.value))
            EXPECT_TRUE(std::isnan(mine.value));
        else
            EXPECT_EQ(mine.value, standard.value);
    }
}

// Short decimals are read by exact float arithmetic, not by the C library: to the bit what the
// standard reader gives, for every width of digits and power of ten that way takes, its edges and
// just past them, and every number of the game's own stage table.
TEST(FloatFromChars, ShortDecimalsToTheBitAsTheStandardLibrary) {
    std::vector<std::string> inputs;
    unsigned seed = 12345;
    // The fixed seed and wrapping unsigned arithmetic give the same inputs on every run, so a
    // failure can be reproduced.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    // The 54 pairs of length and point position, times 9 exponents and 200 rounds, give 97,200
    // texts.
    for (int digits = 1; digits <= 9; ++digits)
        for (int point = 0; point <= digits; ++point)
            for (int exponent = -12; exponent <= 12; exponent += 3)
                for (int k = 0; k < 200; ++k) {
                    std::string number;
                    for (int d = 0; d < digits; ++d) number += static_cast<char>('0' + next() % 10);
                    // Position 0 gives a text like ".123"; a position equal to the digit count
                    // leaves an integer without a point.
                    if (point < digits) number.insert(static_cast<size_t>(point), ".");
                    if (k % 2) number += "e" + std::to_string(exponent);
                    // Odd rounds carry an exponent and every third one a minus, so round 3 has
                    // both and round 1 only the exponent.
                    inputs.push_back((k % 3 ? "" : "-") + number);
                }
    // A float holds every integer up to 16777216, so 16777217 must be rounded. Likewise 1e10 is
    // exact as a float and 1e11 is not.
    for (const char* edge : {"9999999", "16777217", "1677721.7", "0.0000001", "1e10", "1e11", "1e-10",
                             "1e-11", "9999999e10", "9999999e-10", "-0.0", "0.5e-0"})
        inputs.emplace_back(edge);
    std::ifstream table(VORREL_SOURCE_DIR "/data/stages.csv");
    for (std::string line; std::getline(table, line);)
        for (size_t at = 0, comma; at <= line.size(); at = comma + 1) {
            // Clamping a failed search to the line's length makes the last field end there and
            // then moves the start past the end, which stops the loop. "a,,b" yields "a", "" and
            // "b"; headings and empty fields may stay, since both readers must also agree on
            // failures.
            comma = std::min(line.find(',', at), line.size());
            inputs.push_back(line.substr(at, comma - at));
        }
    ASSERT_GT(inputs.size(), 10000u);
    for (const std::string& text : inputs) {
        const Parsed mine = Portable(text), standard = Standard(text);
        // Stops at the first mismatch and prints its text, rather than reporting thousands of
        // failures.
        ASSERT_EQ(mine.error, standard.error) << text;
        ASSERT_EQ(mine.read, standard.read) << text;
        // Comparing bits also tells -0 from 0, which float equality treats as the same.
        ASSERT_EQ(std::bit_cast<uint32_t>(mine.value), std::bit_cast<uint32_t>(standard.value)) << text;
    }
}

TEST(FloatFromChars, StageTableNumbers) {
    struct Case {
        std::string text;
        std::errc error;
        size_t read;
        float value;
    };
    // "0x1p3" yields 0 after one character because hex prefixes are not recognised. "1e40" is
    // consumed whole yet is out of range, so the value stays 7, whereas "+3" consumes nothing.
    const std::vector<Case> cases = {
        {"229.5", std::errc(), 5, 229.5f},         {"-6.5", std::errc(), 4, -6.5f},
        {"2.5e1", std::errc(), 5, 25.0f},          {"0x1p3", std::errc(), 1, 0.0f},
        {"+3", std::errc::invalid_argument, 0, 7}, {"1e40", std::errc::result_out_of_range, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed got = Portable(c.text);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.read, c.read);
        EXPECT_EQ(got.value, c.value);
    }
}

}  // namespace
