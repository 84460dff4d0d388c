#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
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
    float value = 7;
    const auto [ptr, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    return {error, static_cast<size_t>(ptr - text.data()), value};
}

Parsed Standard(const std::string& text) {
    float value = 7;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return {error, static_cast<size_t>(ptr - text.data()), value};
}

// The web build's libc++ has no float from_chars; the portable one must read what the standard
// one reads, stop where it stops and fail where it fails.
TEST(FloatFromChars, ReadsFloatsAsTheStandardLibraryDoes) {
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
        if (std::isnan(standard.value))
            EXPECT_TRUE(std::isnan(mine.value));
        else
            EXPECT_EQ(mine.value, standard.value);
    }
}

TEST(FloatFromChars, StageTableNumbers) {
    struct Case {
        std::string text;
        std::errc error;
        size_t read;
        float value;
    };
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
