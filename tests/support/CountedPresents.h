#pragma once

// How many times SDL has shown a window a frame (a renderer's present or a window surface's update)
// in a program linked with `vorrel_counted_presents`, which wraps both.
namespace support {

long long Presents();
void ResetPresents();

}  // namespace support
