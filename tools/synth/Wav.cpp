/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go. The sizes in the header come from the sample count, so they are known before any sample
 * is converted.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {

// WAV is little-endian whatever the host is.
void PutLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    // Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00 at size 4.
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The array size admits only four-character literals, hence the space in "fmt "; the terminating
// zero is not copied.
void PutTag(std::vector<char>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples, int rate) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<char> bytes;
    bytes.reserve(44 + dataSize);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);  // size of the PCM format block
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, 1, 2);   // mono
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * kBytesPerSample, 4);
    PutLittleEndian(bytes, kBytesPerSample, 2);
    PutLittleEndian(bytes, 8 * kBytesPerSample, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataSize, 4);
    for (double s : samples) {
        // Clamping first keeps the product within 16 bits; -1 becomes -32767.
        auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace synth
