// The windowed loop at rest: the title screen left alone in the first window (450 x 914), with the
// renderer the game picks (SDL's software renderer where no graphics device draws OpenGL) and with
// OpenGL; how much of one core the whole program takes (every thread: drawing, sound, rasterising)
// once the title has settled, and how many times the window is shown a frame for each frame run.
// Needs a display:
//   xvfb-run -a build/bench/PacingBench
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/Desktop.h"
#include "engine/io/CurlHttp.h"
#include "engine/io/Store.h"
#include "game/Launch.h"
#include "support/CountedPresents.h"

namespace {

constexpr int kWidth = 450, kHeight = 914;
constexpr long long kSettle = 120;    // frames before measuring: the first pictures are made
constexpr long long kMeasured = 600;  // ten seconds

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool Measure(const char* what) {
    engine::Audio audio;
    engine::sdl::Desktop desktop;
    vorrel::Program program;
    engine::Devices& devices = program.devices;
    if (!desktop.OpenWindow(kWidth, kHeight, devices.screen.width, devices.screen.height)) return false;
    desktop.OpenSound(audio);
    engine::MemoryStore store;
    engine::CurlHttp http;
    devices.audio = &audio;
    devices.store = &store;
    devices.urls = &desktop.Urls();
    devices.http = &http;
    engine::Options options;
    options.promoUrl = "http://127.0.0.1:9/none";  // a closed port: the title shows its own icons
    options.frames = kSettle;
    vorrel::Launch launch;
    std::string error;
    if (!launch.Start(std::move(program), options, {}, error)) return false;
    desktop.Run(launch.GetEngine(), launch.Control());
    options.frames = kSettle + kMeasured;
    support::ResetPresents();
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    desktop.Run(launch.GetEngine(), launch.Control());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double used = CpuSeconds() - cpu;
    const long long presents = support::Presents();
    std::printf("%-28s %5.1f %% of one core, %.2f presents a frame (%lld over %lld frames in %.1f s)\n", what,
                100 * used / wall, static_cast<double>(presents) / static_cast<double>(kMeasured), presents,
                kMeasured, wall);
    return true;
}

}  // namespace

int main() {
    // Sound is part of the program; a machine without a sound card still runs its mixer.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("the idle title in a %d x %d window, after %lld frames:\n", kWidth, kHeight, kSettle);
    if (!Measure("as the game draws it")) {
        std::printf("no window (run under xvfb-run -a)\n");
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    Measure("with OpenGL");
    // Without vsync, as on a display that does not wait: the loop's own pacing holds the presents.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    Measure("with OpenGL, no vsync");
    return 0;
}
