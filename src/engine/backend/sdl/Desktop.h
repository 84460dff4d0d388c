#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/DesktopModule.h"
#include "engine/backend/sdl/RasterSource.h"

namespace engine {

namespace sdl {

// The desktop platform on SDL2: window, renderer, input, sound and outside pages.
class Desktop : public DesktopPlatform {
  public:
    // `rasters`: where the window's painter has its pictures rasterised (Painter.h).
    explicit Desktop(RasterSourceMaker rasters = {});
    ~Desktop() override;
    bool OpenWindow(int width, int height, int& widthPixels, int& heightPixels) override;
    void OpenSound(Audio& audio) override;
    UrlOpener& Urls() override;
    int Run(Engine& engine, RunControl& control) override;
    // The same loop for a host that owns the loop (the browser's animation frames): Begin once,
    // false when the run is already over; then one Step per turn, each handling the events,
    // running the frames due and presenting.
    bool Begin(Engine& engine, RunControl& control);
    enum class Turn { Ran, Paused, Over };
    Turn Step(Engine& engine, RunControl& control);
    // Draws the current frame in the window, saves what the window's renderer drew as a PNG and
    // presents it; false without a window or when the file cannot be written.
    bool CaptureWindow(Engine& engine, const std::string& path);
    // Asks for the pictures the next frame draws (Painter::Ready); true once all of them are made.
    bool Warm(Engine& engine);
    // The last frame drawn was not shown: its pictures are still being made (Painter::Waiting).
    bool Waiting() const;
    // The game's whole font has been put in its place after the window opened.
    void FontArrived();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the engine's current frame with SDL's software renderer into a PNG (no display needed).
bool Screenshot(Engine& engine, const std::string& path);

// The folder where the player's settings live (SDL_GetPrefPath), with a trailing slash, made if need
// be; empty (with the reason in `why`) when it cannot be made.
std::string PrefPath(std::string& why);

}  // namespace sdl
}  // namespace engine
