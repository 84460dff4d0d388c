#pragma once

#include <filesystem>
#include <vector>

namespace synth {

// Writes 16-bit mono PCM at `rate`; samples are clamped to [-1, 1]. Returns false on an I/O error.
bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples, int rate);

}  // namespace synth
