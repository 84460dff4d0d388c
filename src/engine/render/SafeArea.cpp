#include "engine/render/SafeArea.h"

namespace engine {

namespace {

struct Device {
    int width, height;  // pixels, portrait
    float top, bottom;  // pixels kept clear: the sensor housing's, the home indicator's
};

// Apple's devices by their screen sizes in pixels, with the safe area their system reports in
// portrait (points times the screen's scale). The status bar is hidden in a game, so a screen
// without a notch keeps only its home indicator clear.
constexpr Device kDevices[] = {
    {1125, 2436, 132, 102},  // iPhone X, XS, 11 Pro
    {1242, 2688, 132, 102},  // iPhone XS Max, 11 Pro Max
    {828, 1792, 96, 68},     // iPhone XR, 11
    {1080, 2340, 144, 98},   // iPhone 12 mini, 13 mini
    {1170, 2532, 141, 102},  // iPhone 12, 12 Pro, 13, 13 Pro, 14
    {1284, 2778, 141, 102},  // iPhone 12 Pro Max, 13 Pro Max, 14 Plus
    {1179, 2556, 177, 102},  // iPhone 14 Pro, 15, 15 Pro, 16
    {1290, 2796, 177, 102},  // iPhone 14 Pro Max, 15 Plus, 15 Pro Max, 16 Plus
    {1206, 2622, 186, 102},  // iPhone 16 Pro
    {1320, 2868, 186, 102},  // iPhone 16 Pro Max
    {2048, 2732, 0, 40},     // iPad Pro 12.9-inch (3rd generation on)
    {2064, 2752, 0, 40},     // iPad Pro 13-inch
    {1668, 2388, 0, 40},     // iPad Pro 11-inch
    {1640, 2360, 0, 40},     // iPad Air, iPad (10th generation)
    {1488, 2266, 0, 40},     // iPad mini (6th generation)
};

// A notched phone's insets in proportion to its width (an iPhone 12's 47 and 34 points of 390).
constexpr float kNotchShare = 47.0f / 390.0f;
constexpr float kHomeBarShare = 34.0f / 390.0f;
constexpr float kNotchedShape = 19.5f / 9.0f;

}  // namespace

Insets DeviceSafeArea(int width, int height) {
    for (const Device& d : kDevices)
        if (d.width == width && d.height == height) return {d.top, d.bottom, 0, 0};
    if (width > 0 && static_cast<float>(height) > static_cast<float>(width) * kNotchedShape)
        return {width * kNotchShare, width * kHomeBarShare, 0, 0};
    return {};
}

}  // namespace engine
