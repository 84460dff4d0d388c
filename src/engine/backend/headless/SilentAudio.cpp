/*
 * Lists a folder's clips by name without opening any sound device.
 */
#include "engine/backend/headless/SilentAudio.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::vector<std::string> ListClips(const std::string& folder) {
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg"))
            names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SilentAudio::LoadFolder(const std::string& folder) {
    return ListClips(folder);
}

}  // namespace engine
