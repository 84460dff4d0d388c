// The insets a screen keeps clear, by the shape of the store's devices.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SafeArea.h"

namespace {

struct ShapeCase {
    int width, height;
    float top, bottom;  // pixels
};

TEST(SafeArea, AStoresDeviceKeepsItsNotchAndHomeBarClearAndOtherShapesNothing) {
    const ShapeCase cases[] = {
        {1170, 2532, 141, 102},  // a 6.1-inch iPhone: 19.47:9, under the 19.5:9 of a "notched" shape
        {1290, 2796, 177, 102},  // a 6.7-inch one with a camera island
        {1125, 2436, 132, 102},
        {2048, 2732, 0, 40},                                   // a 12.9-inch iPad: its home indicator only
        {1080, 2400, 1080 * 47.0f / 390, 1080 * 34.0f / 390},  // another notched phone, by its width
        {640, 1300, 0, 0},                                     // the design shape, and the desktop window's
        {450, 914, 0, 0},
        {1080, 1920, 0, 0},  // a phone without a notch
        {1242, 2208, 0, 0},
        {1536, 2048, 0, 0},  // a tablet without a home indicator
        {1600, 900, 0, 0},   // windows wider than tall
        {2400, 1080, 0, 0},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Insets insets = engine::DeviceSafeArea(c.width, c.height);
        EXPECT_NEAR(insets.top, c.top, 0.01f);
        EXPECT_NEAR(insets.bottom, c.bottom, 0.01f);
        EXPECT_EQ(insets.left, 0);
        EXPECT_EQ(insets.right, 0);
    }
}

}  // namespace
