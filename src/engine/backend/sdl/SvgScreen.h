#pragma once

#include <string>
#include <string_view>

namespace engine::sdl {

// Why a picture must not be handed to SDL_image's SVG rasteriser, which reads its numbers into floats
// unchecked and crashes on some (a gradient's x1="0e392"); empty when it may be. The picture is read
// as the rasteriser reads it (a tag ends at the first '>', a value at its closing quote), and refused
// for a number of an attribute or a style property it takes that lies beyond ±100,000 (far past any
// picture of ours; an overflow is beyond it too), for an rgb() colour holding more than numbers, or
// for a class style left open.
std::string UnsafeForRasteriser(std::string_view svg);

}  // namespace engine::sdl
