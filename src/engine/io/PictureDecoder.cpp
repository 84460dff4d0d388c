/*
 * Tells PNG from JPEG by the first bytes, reads the size from the header or decodes the whole
 * picture to RGBA through libpng or libjpeg, and shrinks what is too large. Decode starts that
 * work as a future and keeps it beside the Async its caller awaits. Pump completes the futures
 * that are ready and Settle waits for them all. The work owns the bytes it decodes and never
 * touches the list of decodings.
 */
#include "engine/io/PictureDecoder.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Threads.h"

namespace engine {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// PNG: the IHDR chunk must come first, right after the signature.
std::optional<PictureSize> PngSize(std::string_view bytes) {
    // Eight signature bytes and a four-byte chunk length put the type at 12, the width at 16 and
    // the height at 20, so 24 bytes are needed. Sizes above INT32_MAX are clamped, or the cast to
    // int could turn negative.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return PictureSize{static_cast<int>(std::min<uint32_t>(BigEndian(bytes, 16, 4), INT32_MAX)),
                       static_cast<int>(std::min<uint32_t>(BigEndian(bytes, 20, 4), INT32_MAX))};
}

// JPEG: the segments after the start marker, up to the first start-of-frame.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
    // Past the start marker FF D8. Each segment is then FF, a marker byte and a two-byte length.
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = BigEndian(bytes, at + 2, 2);
        // C4, C8 and CC lie inside the start-of-frame range but mark other segments.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The length is followed by one precision byte, the height at 5 and the width at 7:
            // nine bytes with the marker.
            if (at + 9 > bytes.size()) return std::nullopt;
            return PictureSize{static_cast<int>(BigEndian(bytes, at + 7, 2)),
                               static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        // The length counts its own two bytes but not the marker's, so a length of 16 moves on by
        // 18.
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

DecodedPicture Failed(std::string error) {
    return {std::nullopt, std::move(error)};
}

DecodedPicture DecodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Failed(std::string("PNG: ") + image.message);
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 has libpng pack the rows tightly from the top, as Pixels holds them.
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return Failed(std::string("PNG: ") + image.message);
    }
    return {std::move(pixels), {}};
}

// `manager` must stay the first member: JpegFailed casts libjpeg's pointer to it back to the whole
// struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void JpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// libjpeg reports errors by a long jump; nothing with a destructor lives across it.
DecodedPicture DecodeJpeg(const std::string& bytes, Pixels& pixels) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFailed;
    // libjpeg prints its messages to stderr by default; this drops them.
    errors.manager.output_message = [](j_common_ptr) {};
    // Gives 0 when set, and 1 when JpegFailed jumps back. It must be set before the first libjpeg
    // call that can fail.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return Failed(std::string("JPEG: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Set between jpeg_read_header, which picks an output format itself, and the start of
    // decoding. This libjpeg-turbo format fills alpha with 255, so a JPEG comes out opaque.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.rgba.resize(size_t{info.output_width} * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.rgba.data() + size_t{info.output_scanline} * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {};
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return PngSize(bytes);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF") return JpegSize(bytes);
    return std::nullopt;
}

DecodedPicture DecodePicture(const std::string& bytes) {
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return DecodePng(bytes);
    if (bytes.size() < 3 || bytes.substr(0, 3) != "\xFF\xD8\xFF") return Failed("neither PNG nor JPEG");
    // Held here and not in DecodeJpeg, so the vector being filled is not a local of the function
    // that libjpeg's errors jump back into.
    Pixels pixels;
    DecodedPicture decoded = DecodeJpeg(bytes, pixels);
    if (decoded.error.empty()) decoded.pixels = std::move(pixels);
    return decoded;
}

Pixels ShrinkToFit(Pixels pixels, int largestSide) {
    const int side = std::max(pixels.width, pixels.height);
    if (largestSide <= 0 || side <= largestSide) return pixels;
    // Rounded up: 1000 against 300 gives (1000 + 299) / 300 = 4 and a side of 250. Rounding down
    // would give 3 and a side of 333, still too large.
    const int factor = (side + largestSide - 1) / largestSide;
    Pixels out{std::max(1, pixels.width / factor), std::max(1, pixels.height / factor), {}};
    out.rgba.resize(size_t{4} * out.width * out.height);
    const int count = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint64_t sums[4] = {};
            for (int by = 0; by < factor; ++by) {
                // A side shorter than the factor still makes one pixel, so its last row or column
                // is repeated: height 3 with factor 4 reads rows 0, 1, 2, 2.
                const int sy = std::min(y * factor + by, pixels.height - 1);
                for (int bx = 0; bx < factor; ++bx) {
                    const int sx = std::min(x * factor + bx, pixels.width - 1);
                    const unsigned char* p = &pixels.rgba[(size_t{4} * (size_t(sy) * pixels.width + sx))];
                    // One opaque pixel of red 255 among three clear ones sums to 255 * 255 red and
                    // 255 alpha: red divides back to 255, while alpha becomes (255 + 2) / 4 = 64.
                    for (int c = 0; c < 3; ++c) sums[c] += uint64_t{p[c]} * p[3];
                    sums[3] += p[3];
                }
            }
            unsigned char* o = &out.rgba[size_t{4} * (size_t(y) * out.width + x)];
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<unsigned char>(sums[3] ? (sums[c] + sums[3] / 2) / sums[3] : 0);
            o[3] = static_cast<unsigned char>((sums[3] + count / 2) / count);
        }
    return out;
}

PictureDecoder::~PictureDecoder() {
    // Waits for the work still running and completes it, so no result handed out stays pending.
    Settle();
}

Async<DecodedPicture> PictureDecoder::Decode(std::string bytes, int largestSide) {
    Async<DecodedPicture> result;
    // Without threads the decoding waits for the Pump of a later frame and runs there.
    constexpr std::launch kLaunch = kHaveThreads ? std::launch::async : std::launch::deferred;
    decodings_.push_back({result, std::async(kLaunch, [bytes = std::move(bytes), largestSide] {
                              DecodedPicture decoded = DecodePicture(bytes);
                              if (decoded.pixels)
                                  decoded.pixels = ShrinkToFit(std::move(*decoded.pixels), largestSide);
                              return decoded;
                          })});
    return result;
}

void PictureDecoder::Pump() {
    for (auto d = decodings_.begin(); d != decodings_.end();) {
        // Only a timeout means still running. A deferred task reports `deferred` instead, so it
        // goes on to get(), which decodes it here.
        if (d->work.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            ++d;
            continue;
        }
        d->result.Complete(d->work.get());
        d = decodings_.erase(d);
    }
}

void PictureDecoder::Settle() {
    for (Decoding& d : std::exchange(decodings_, {})) d.result.Complete(d.work.get());
}

}  // namespace engine
