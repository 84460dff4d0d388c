/*
 * Streams 16-bit samples to disk behind a 44-byte header that is written twice: on opening, with
 * zero sizes to hold its place, and on closing, once the number of samples is known. Writes in
 * between append and count.
 */
#include "engine/audio/WavRecorder.h"

#include <array>

namespace engine {

namespace {

// WAV is little-endian whatever the host is.
template <std::size_t N>
void Put(std::array<char, 44>& header, std::size_t at, std::uint32_t value) {
    // Lowest byte first: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
    for (std::size_t i = 0; i < N; ++i) header[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WavRecorder::Open(const std::string& path, int rate) {
    // A recording still open is finished first, while rate_ and samples_ are still its own.
    Close();
    rate_ = rate;
    samples_ = 0;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    WriteHeader();
    return static_cast<bool>(out_);
}

void WavRecorder::WriteHeader() {
    std::array<char, 44> header{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    const std::uint32_t bytes = samples_ * 2;
    // The RIFF size leaves out its own first 8 bytes: 1000 samples make 2000 bytes of data and
    // 2036 here.
    Put<4>(header, 4, 36 + bytes);
    Put<4>(header, 16, 16);  // size of the PCM format block
    Put<2>(header, 20, 1);   // PCM
    Put<2>(header, 22, 1);   // mono
    Put<4>(header, 24, static_cast<std::uint32_t>(rate_));
    Put<4>(header, 28, static_cast<std::uint32_t>(rate_) * 2);
    Put<2>(header, 32, 2);  // bytes a sample
    Put<2>(header, 34, 16);
    header[36] = 'd', header[37] = 'a', header[38] = 't', header[39] = 'a';
    Put<4>(header, 40, bytes);
    out_.seekp(0);
    out_.write(header.data(), header.size());
    out_.seekp(0, std::ios::end);
}

void WavRecorder::Write(std::span<const std::int16_t> samples) {
    if (!out_.is_open()) return;
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        out_.write(bytes, 2);
    }
    samples_ += static_cast<std::uint32_t>(samples.size());
}

bool WavRecorder::Close() {
    // Nothing open counts as success, so Open and the destructor can call this unconditionally.
    if (!out_.is_open()) return true;
    WriteHeader();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok;
}

}  // namespace engine
