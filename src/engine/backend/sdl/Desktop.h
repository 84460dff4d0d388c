#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/io/Platform.h"

namespace engine {

class Engine;
class RunControl;

namespace sdl {

// The desktop platform on SDL2: window, renderer, input, sound and outside pages.
class Desktop {
  public:
    Desktop();
    ~Desktop();
    // Opens the window, portrait unless `width` and `height` (screen points, 0 for the default) say
    // otherwise; false (with a line on stderr) when there is no display. Gives the drawable's pixels.
    bool OpenWindow(int width, int height, int& widthPixels, int& heightPixels);
    // SDL_mixer with 32 channels, or silence (and one log line) when there is no audio device.
    AudioDevice& Audio();
    UrlOpener& Urls();
    // The windowed loop: fixed 1/60 s steps from an accumulator, vsync, pausing while the window
    // is in the background. Returns the exit status.
    int Run(Engine& engine, RunControl& control);
    // The same loop for a host that owns the loop (the browser's animation frames): Begin once,
    // false when the run is already over; then one Step per turn, each handling the events,
    // running the frames due and presenting.
    bool Begin(Engine& engine, RunControl& control);
    enum class Turn { Ran, Paused, Over };
    Turn Step(Engine& engine, RunControl& control);
    // Draws the current frame in the window, saves what the window's renderer drew as a PNG and
    // presents it; false without a window or when the file cannot be written.
    bool CaptureWindow(Engine& engine, const std::string& path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the engine's current frame with SDL's software renderer into a PNG (no display needed).
bool Screenshot(Engine& engine, const std::string& path);

// The folder where the player's settings live (SDL_GetPrefPath), with a trailing slash.
std::string PrefPath();

}  // namespace sdl
}  // namespace engine
