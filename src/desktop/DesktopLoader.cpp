/*
 * Tries two places relative to the running executable, not the working directory, and hands back
 * what the module's entry function returns. The first file that exists decides: if it fails to
 * load, the second place is not tried.
 */
#include "DesktopLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kModuleFile = "libvorrel_desktop.so";

}  // namespace

const engine::sdl::DesktopModule* LoadDesktopModule(std::string& why) {
    std::error_code error;
    const std::filesystem::path programDir =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        why = "cannot find the program's own folder: " + error.message();
        return nullptr;
    }
    why.clear();
    for (const std::filesystem::path& file :
         {programDir / kModuleFile, programDir.parent_path() / "lib" / "vorrel" / kModuleFile}) {
        if (!std::filesystem::exists(file)) continue;
        // RTLD_NOW makes an unresolved function fail here, with a reason to report, instead of at
        // its first call. The library is never closed, so the returned pointer can stay valid.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            return nullptr;
        }
        using Entry = const engine::sdl::DesktopModule* (*)();
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, engine::sdl::kDesktopModuleEntry)))
            return entry();
        why = file.string() + " has no " + engine::sdl::kDesktopModuleEntry;
        return nullptr;
    }
    why = std::string("no ") + kModuleFile + " beside the program or in ../lib/vorrel";
    return nullptr;
}
