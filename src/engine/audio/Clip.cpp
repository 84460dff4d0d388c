/*
 * Decodes WAV files into mono clips and lists the clips of a folder. ReadWav loads the whole file,
 * checks the RIFF header and walks the chunks: "fmt " sets the format, and the first "data" chunk
 * is decoded and ends the walk. Multi-byte values are put together byte by byte, so the machine's
 * own byte order does not matter.
 */
#include "engine/audio/Clip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// Goes from the last byte to the first, shifting as it goes: bytes 44 AC 00 00 give 0xAC44, which
// is 44100. The caller makes sure that at + size lies within the bytes.
std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

// The cast brings back the sign: bytes FF FF make 65535, which becomes -1.
std::int16_t Sample(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

}  // namespace

bool ReadWav(const std::string& path, Clip& clip, std::string& error) {
    // Read in one go: a start reads every clip of the game.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open it");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Fail(error, "cannot read it");
    const auto tagAt = [&](std::size_t at) {
        return std::string(bytes.begin() + at, bytes.begin() + at + 4);
    };
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") return Fail(error, "not a WAV file");
    std::uint32_t channels = 0, bits = 0, format = 0;
    clip = {};
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = tagAt(at);
        const std::size_t body = at + 8;
        // A chunk that claims more than the file still holds is cut to what is there, so the reads
        // below stay inside the buffer.
        const std::size_t size = std::min<std::size_t>(LittleEndian(bytes, at + 4, 4), bytes.size() - body);
        if (id == "fmt " && size >= 16) {
            format = LittleEndian(bytes, body, 2);
            channels = LittleEndian(bytes, body + 2, 2);
            clip.rate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            bits = LittleEndian(bytes, body + 14, 2);
        } else if (id == "data") {
            // format stays 0 until a "fmt " chunk is seen, so a data chunk ahead of it is refused
            // too.
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2) || clip.rate <= 0)
                return Fail(error, "not 16-bit PCM, mono or stereo");
            // Whole frames only: 10 bytes of stereo make 2 frames, and the last 2 bytes are
            // dropped.
            const std::size_t frames = size / (2 * channels);
            clip.samples.resize(frames);
            if (channels == 1) {
                for (std::size_t i = 0; i < frames; ++i) clip.samples[i] = Sample(bytes, body + 2 * i);
            } else {
                for (std::size_t i = 0; i < frames; ++i)
                    clip.samples[i] = static_cast<std::int16_t>(
                        (Sample(bytes, body + 4 * i) + Sample(bytes, body + 4 * i + 2)) / 2);
            }
            return true;
        }
        at = body + size + size % 2;  // chunks are padded to an even length
    }
    return Fail(error, "no sound data");
}

std::vector<std::string> ListClips(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
