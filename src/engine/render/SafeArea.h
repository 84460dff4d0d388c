#pragma once

#include "engine/core/Math.h"

namespace engine {

// The pixels a phone or tablet of the app stores keeps clear at the edges of a screen of that size
// (its notch or camera, its home bar), held upright: the game runs in portrait there. A screen of
// a store's device is known by its size; another screen taller than 19.5:9 is taken for a phone
// with a notch and gets a notched phone's insets for its width; any other shape (a desktop window,
// a phone or tablet without a notch) has none.
Insets DeviceSafeArea(int width, int height);

}  // namespace engine
