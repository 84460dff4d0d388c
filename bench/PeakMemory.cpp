// Peak resident memory of the game program over a whole stage 20 played by the bot, in the window
// (real time, about 50 s; as the game draws it, and made to draw with OpenGL) and headless, read from the
// kernel's account of the finished process; beside it the bare SDL program of the start-up benchmark (a
// window, one frame), which shows what the display's own libraries take, and the same drawing one picture
// (the display driver's cost of drawing pictures at all), and what the game adds to each. The window needs a
// display:
//   xvfb-run -a build/bench/PeakMemory
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Spawn.h"

namespace {

double Megabytes(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

}  // namespace

int main() {
    const std::string store =
        (std::filesystem::temp_directory_path() / ("vorrel-peak-" + std::to_string(::getpid()) + ".store"))
            .string();
    const std::vector<std::string> play = {bench::GameProgram(), "--scene",    "Stage20", "--autoplay",
                                           "--until-scene",      "ClearLayer", "--store", store};
    const std::string bareProgram = (bench::BenchFolder() / "StartupBench").string();
    const bench::Finished bare = bench::RunToEnd({bareProgram, "--bare-window"});
    const bench::Finished textured = bench::RunToEnd({bareProgram, "--bare-window-textured"});
    if (bare.ok) std::printf("bare SDL window   : peak resident memory %.1f MB\n", Megabytes(bare.peakKiB));
    if (textured.ok)
        std::printf("  drawing a picture: peak resident memory %.1f MB\n", Megabytes(textured.peakKiB));
    // The window as the game draws it (SDL's software renderer where no graphics device draws
    // OpenGL), the same made to use OpenGL as the bare window does, and headless.
    struct Run {
        const char* what;
        const char* flag;
        const char* setting;
    };
    for (const Run& r : {Run{"window", nullptr, ""}, Run{"on OpenGL", nullptr, "SDL_RENDER_DRIVER=opengl"},
                         Run{"headless", "--headless", ""}}) {
        std::vector<std::string> args = play;
        if (r.flag) args.push_back(r.flag);
        const bench::Finished run = bench::RunToEnd(args, r.setting);
        std::filesystem::remove(store);
        const bool headless = r.flag != nullptr;
        if (!run.ok) {
            std::printf("stage 20 %-9s: the program did not finish (no display? run under xvfb-run -a)\n",
                        r.what);
            continue;
        }
        std::printf("stage 20 %-9s: peak resident memory %.1f MB", r.what, Megabytes(run.peakKiB));
        if (!headless && bare.ok && textured.ok)
            std::printf(", %+.1f MB over the bare window, %+.1f MB over it drawing a picture",
                        Megabytes(run.peakKiB - bare.peakKiB), Megabytes(run.peakKiB - textured.peakKiB));
        std::printf("\n");
    }
    return 0;
}
