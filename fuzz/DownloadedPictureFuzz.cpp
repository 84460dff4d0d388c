// Downloaded pictures of any bytes: the header reader gives a size or nothing, and a picture it
// reads as no larger than an icon is decoded either to exactly that size or not at all, with a
// reason; nothing else escapes the decoder. Shrunk to the size icons are drawn, it fits it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/PictureDecoder.h"

namespace {

// What the title screen takes (TitleLayer::ICON_MAX_SIDE): larger pictures are never decoded.
constexpr int kIconSide = 1024;
// TitleLayer::ICON_DRAWN_SIDE.
constexpr int kDrawnSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto header = engine::ReadPictureSize(bytes);
    if (!header || header->width > kIconSide || header->height > kIconSide) return 0;
    const engine::DecodedPicture decoded = engine::DecodePicture(bytes);
    if (!decoded.pixels) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const engine::Pixels& p = *decoded.pixels;
    if (p.width != header->width || p.height != header->height ||
        p.rgba.size() != size_t{4} * static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
        std::abort();
    const engine::Pixels shrunk = engine::ShrinkToFit(p, kDrawnSide);
    if (shrunk.width < 1 || shrunk.height < 1 || shrunk.width > kDrawnSide || shrunk.height > kDrawnSide ||
        shrunk.rgba.size() !=
            size_t{4} * static_cast<size_t>(shrunk.width) * static_cast<size_t>(shrunk.height))
        std::abort();
    return 0;
}
