#pragma once

#include <vector>

namespace engine {

// A picture decoded at run time: 8-bit red, green, blue and alpha, rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

}  // namespace engine
