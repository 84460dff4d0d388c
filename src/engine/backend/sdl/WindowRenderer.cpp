/*
 * Chooses between an accelerated and a software SDL renderer by testing whether this process may
 * open a graphics device, before any renderer is made. Each choice falls through to the next when
 * SDL cannot create it.
 */
#include "engine/backend/sdl/WindowRenderer.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::sdl {

namespace {

bool Usable(const std::filesystem::path& device) {
    return ::access(device.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

bool ReachesGraphicsDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // "1" or "true" ends the search here; an empty value or "0" does not.
    if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        software && *software && std::string(software) != "0")
        return false;
    if (Usable(devices / "nvidiactl")) return true;
    std::error_code error;
    // With the error code, a missing dri folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with("renderD") || name.starts_with("card")) && Usable(entry.path())) return true;
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A driver named in the hint skips the device test and goes straight to the accelerated
    // attempt.
    if ((!asked || !*asked) && !ReachesGraphicsDevice()) {
        // Or SDL would back the software renderer's window surface with an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return renderer;
    }
    if (SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return renderer;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace engine::sdl
