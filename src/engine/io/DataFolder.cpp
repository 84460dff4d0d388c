/*
 * Finds the data folder on the first call, keeps that answer for the rest of the run, and builds
 * the font paths from it.
 */
#include "engine/io/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

const std::string& DataFolder() {
    static const std::string folder = [] {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        if (!error) {
            // Two parents up: a program at /opt/x/bin/vorrel looks under /opt/x.
            const fs::path beside = program.parent_path().parent_path() / VORREL_DATA_SUBDIR;
            if (fs::is_directory(beside, error)) return beside.string();
        }
        return (fs::path(VORREL_INSTALL_PREFIX) / VORREL_DATA_SUBDIR).string();
    }();
    return folder;
}

std::string GameFontFile() {
    return DataFolder() + "/fonts/" VORREL_FONT_NAME;
}

std::string LatinFontFile() {
    return DataFolder() + "/fonts/" VORREL_LATIN_FONT_NAME;
}

}  // namespace engine
