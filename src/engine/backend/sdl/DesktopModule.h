#pragma once

#include <memory>
#include <string>

#include "engine/io/Url.h"

namespace engine {

class Audio;
class Engine;
class RunControl;

namespace sdl {

// The window, its sound and outside pages, as the program drives them.
class DesktopPlatform {
  public:
    virtual ~DesktopPlatform() = default;
    // Opens the window, portrait unless `width` and `height` (screen points, 0 for the default) say
    // otherwise; false (with a line on stderr) when there is no display. Gives the drawable's pixels.
    virtual bool OpenWindow(int width, int height, int& widthPixels, int& heightPixels) = 0;
    // The sound card plays the game's mix from now on; without an audio device the game plays
    // silent after one log line.
    virtual void OpenSound(Audio& audio) = 0;
    virtual UrlOpener& Urls() = 0;
    // The windowed loop: fixed 1/60 s steps from an accumulator, vsync, pausing while the window
    // is in the background. Returns the exit status.
    virtual int Run(Engine& engine, RunControl& control) = 0;
};

// The SDL2 platform built as a module of its own, which the program loads only for a run that
// needs it (a window, a screenshot): a headless run starts without SDL's many libraries.
struct DesktopModule {
    std::unique_ptr<DesktopPlatform> (*makeDesktop)();
    // Draws the engine's current frame with SDL's software renderer into a PNG (no display needed).
    bool (*screenshot)(Engine& engine, const std::string& path);
    // The folder where the player's settings live (SDL_GetPrefPath), with a trailing slash, made if
    // need be; empty (with the reason in `why`) when it cannot be made.
    std::string (*prefPath)(std::string& why);
};

// The name of the module's one entry, a function returning its DesktopModule.
constexpr const char* kDesktopModuleEntry = "vorrel_desktop_module";

}  // namespace sdl
}  // namespace engine
