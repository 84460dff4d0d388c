// Peak resident memory of the game program over a whole stage 20 played by the bot, in the window
// (real time, about 50 s) and headless, read from the kernel's account of the finished process.
// Like with like first: beside it the bare SDL program of the start-up benchmark (a window, one
// frame; bench/BareWindow.cpp) on the renderer the game draws with, which shows what the display's
// own libraries take, and the same drawing one picture (the display driver's cost of drawing
// pictures at all); then both on OpenGL. The window needs a display:
//   xvfb-run -a build/bench/PeakMemory
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Spawn.h"
#include "engine/backend/sdl/WindowRenderer.h"

namespace {

double Megabytes(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

}  // namespace

int main() {
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    const std::string renderer = chosen && *chosen                      ? chosen
                                 : engine::sdl::ReachesGraphicsDevice() ? "opengl"
                                                                        : "software";
    const std::string store =
        (std::filesystem::temp_directory_path() / ("vorrel-peak-" + std::to_string(::getpid()) + ".store"))
            .string();
    const std::vector<std::string> play = {bench::GameProgram(), "--scene",    "Stage20", "--autoplay",
                                           "--until-scene",      "ClearLayer", "--store", store};
    struct Run {
        std::string what;
        std::vector<std::string> args;
        const char* setting;
        long bare;  // the index of its yardstick, or -1
        long peak = 0;
    };
    std::vector<Run> runs{{"bare SDL window on " + renderer, bench::BareWindow(renderer), "", -1},
                          {"  drawing a picture", bench::BareWindow(renderer, true), "", -1},
                          {"stage 20 in the window, on " + renderer, play, "", 0},
                          {"bare SDL window on OpenGL", bench::BareWindow("opengl"), "", -1},
                          {"  drawing a picture", bench::BareWindow("opengl", true), "", -1},
                          {"stage 20 in the window, on OpenGL", play, "SDL_RENDER_DRIVER=opengl", 3},
                          {"stage 20 headless", play, "", -1}};
    runs.back().args.push_back("--headless");
    for (Run& r : runs) {
        const bench::Finished f = bench::RunToEnd(r.args, r.setting);
        std::filesystem::remove(store);
        if (!f.ok) {
            std::printf("%-38s: did not finish (no display? run under xvfb-run -a)\n", r.what.c_str());
            continue;
        }
        r.peak = f.peakKiB;
        std::printf("%-38s: peak resident memory %.1f MB", r.what.c_str(), Megabytes(r.peak));
        if (r.bare >= 0 && runs[r.bare].peak > 0 && runs[r.bare + 1].peak > 0)
            std::printf(", %+.1f MB over the bare window, %+.1f MB over it drawing a picture",
                        Megabytes(r.peak - runs[r.bare].peak), Megabytes(r.peak - runs[r.bare + 1].peak));
        std::printf("\n");
    }
    return 0;
}
