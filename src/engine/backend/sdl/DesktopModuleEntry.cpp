// The entry the program looks up when it loads the desktop module.
#include "engine/backend/sdl/Desktop.h"

extern "C" __attribute__((visibility("default"))) const engine::sdl::DesktopModule* vorrel_desktop_module() {
    static const engine::sdl::DesktopModule module{
        [] {
            return std::unique_ptr<engine::sdl::DesktopPlatform>(std::make_unique<engine::sdl::Desktop>());
        },
        engine::sdl::Screenshot, engine::sdl::PrefPath};
    return &module;
}
