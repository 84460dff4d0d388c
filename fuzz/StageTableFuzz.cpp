// Stage tables of any bytes: the reader either returns twenty scripts that each end on a last
// record, or throws StageTableError naming the file and line; nothing else escapes it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "play/StageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("vorrel-fuzz-stages-" + std::to_string(::getpid()) + ".csv"))
                                        .string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    try {
        const vorrel::StageTable table = vorrel::LoadStageTable(path);
        if (table.size() != vorrel::Util::MAX_STAGE) std::abort();
        for (const auto& script : table)
            if (script.empty() || !(script.back().next < 0)) std::abort();
    } catch (const vorrel::StageTableError& e) {
        if (e.File() != path) std::abort();
    }
    return 0;
}
