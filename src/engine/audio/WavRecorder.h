#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace engine {

// Writes a mix as it is made into a 16-bit mono PCM WAV file; the sizes in its header are right
// once it is closed (or destroyed).
class WavRecorder {
  public:
    WavRecorder() = default;
    ~WavRecorder() { Close(); }
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // False when the file cannot be written.
    bool Open(const std::string& path, int rate);
    bool IsOpen() const { return out_.is_open(); }
    void Write(std::span<const std::int16_t> samples);
    // False when a write failed.
    bool Close();

  private:
    void WriteHeader();
    std::ofstream out_;
    int rate_ = 0;
    std::uint32_t samples_ = 0;
};

}  // namespace engine
