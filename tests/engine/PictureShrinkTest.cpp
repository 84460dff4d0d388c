// Downloaded pictures larger than they are drawn are kept smaller: whole-factor shrinking that
// keeps colours true, block averages weighted by opacity.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/io/PictureDecoder.h"

namespace {

using Rgba = std::array<int, 4>;

// Fills the pixels row by row, four bytes each in the order red, green, blue, opacity. colourAt
// runs once per channel, so it must give the same answer each time for the same x and y.
engine::Pixels Picture(int width, int height, const std::function<Rgba(int x, int y)>& colourAt) {
    engine::Pixels p{width, height, std::vector<unsigned char>(size_t{4} * width * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                p.rgba[size_t{4} * (size_t(y) * width + x) + c] =
                    static_cast<unsigned char>(colourAt(x, y)[c]);
    return p;
}

Rgba At(const engine::Pixels& p, int x, int y) {
    const unsigned char* q = &p.rgba[size_t{4} * (size_t(y) * p.width + x)];
    return {q[0], q[1], q[2], q[3]};
}

struct Shrink {
    std::string name;
    // The picture's size and the limit handed to ShrinkToFit; the two shrunk sizes below are what
    // must come back.
    int width, height, largest;
    int shrunkWidth, shrunkHeight;
};

void PrintTo(const Shrink& s, std::ostream* out) {
    *out << s.name;
}

class PictureShrink : public ::testing::TestWithParam<Shrink> {};

// Left half red, right half blue: every shrunk pixel is one of the two, exactly.
TEST_P(PictureShrink, KeepsTheSidesUnderTheLimitAndTheColoursTrue) {
    const Shrink& s = GetParam();
    // The edge between the colours has to fall between two shrunk pixels, or one would come out
    // mixed. Wide has it at 500, and with a factor of 4 that is exactly where shrunk pixel 125
    // begins.
    const int half = s.width / 2;
    const engine::Pixels shrunk =
        engine::ShrinkToFit(Picture(s.width, s.height,
                                    [half](int x, int) {
                                        return x < half ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                                    }),
                            s.largest);
    ASSERT_EQ(shrunk.width, s.shrunkWidth);
    ASSERT_EQ(shrunk.height, s.shrunkHeight);
    ASSERT_EQ(shrunk.rgba.size(), size_t{4} * shrunk.width * shrunk.height);
    EXPECT_EQ(At(shrunk, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(shrunk, shrunk.width - 1, shrunk.height - 1), (Rgba{0, 0, 255, 255}));
}

// Both sides are divided by the smallest whole factor that brings the longer one within the limit,
// rounded down but not below one. 257x64 needs 2 and becomes 128x32, the odd last column adding no
// pixel; 600x1 needs 3, and its height stays 1 instead of 0.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureShrink,
                         ::testing::Values(Shrink{"Fits", 256, 100, 256, 256, 100},
                                           Shrink{"LargestIconTaken", 1024, 1024, 256, 256, 256},
                                           Shrink{"JustOver", 257, 64, 256, 128, 32},
                                           Shrink{"Wide", 1000, 300, 256, 250, 75},
                                           Shrink{"OnePixelHigh", 600, 1, 256, 200, 1}),
                         [](const auto& test) { return test.param.name; });

TEST(PictureShrink, ClearPixelsDoNotDarkenTheColourOfTheirBlock) {
    // One opaque red pixel and three clear black ones make one red pixel a quarter opaque.
    const engine::Pixels shrunk =
        engine::ShrinkToFit(Picture(2, 2,
                                    [](int x, int y) {
                                        return x == 0 && y == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0};
                                    }),
                            1);
    ASSERT_EQ(shrunk.width, 1);
    // Opacity is the plain mean, 255 / 4 = 63.75, rounded to 64. Red is weighted by opacity, 255 *
    // 255 / 255 = 255, where an unweighted mean would darken it to 64.
    EXPECT_EQ(At(shrunk, 0, 0), (Rgba{255, 0, 0, 64}));
    const engine::Pixels clear = engine::ShrinkToFit(Picture(4, 4,
                                                             [](int, int) {
                                                                 return Rgba{0, 0, 0, 0};
                                                             }),
                                                     2);
    // In a fully clear block the weights add up to zero, so there is nothing to divide by and the
    // result has to be clear black.
    EXPECT_EQ(At(clear, 1, 1), (Rgba{0, 0, 0, 0}));
}

}  // namespace
