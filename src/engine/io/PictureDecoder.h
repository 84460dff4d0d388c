#pragma once

#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/io/Pixels.h"

namespace engine {

// What a PNG or JPEG file's header says of its size, read before anything is decoded.
struct PictureSize {
    int width = 0, height = 0;
};
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

struct DecodedPicture {
    std::optional<Pixels> pixels;
    std::string error;  // why there are no pixels
};
// Decodes a whole PNG or JPEG picture. Safe on any thread.
DecodedPicture DecodePicture(const std::string& bytes);
// The picture made smaller by a whole factor until neither side is above `largestSide`, each
// pixel the average of the block it stands for (weighted by opacity, so clear pixels do not darken
// the edges); a picture that fits is returned as it is.
Pixels ShrinkToFit(Pixels pixels, int largestSide);

// Decodes downloaded pictures on threads of their own, so no frame waits for one; the results
// complete on the main thread, at the Pump of a later frame. Where there are no threads (the
// web) that Pump decodes them.
class PictureDecoder {
  public:
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Pictures larger than they are ever drawn are kept at `largestSide`: less to hold and to
    // upload.
    Async<DecodedPicture> Decode(std::string bytes, int largestSide);
    // Completes the decodings that have finished.
    void Pump();
    // Waits for every decoding begun and completes it: a run without a display keeps its frames in
    // step with them.
    void Settle();

  private:
    struct Decoding {
        Async<DecodedPicture> result;
        std::future<DecodedPicture> work;
    };
    std::vector<Decoding> decodings_;
};

}  // namespace engine
