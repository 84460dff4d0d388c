// Peak resident memory of the game program over a whole stage 20 played by the bot, in the window
// (real time, about 50 s) and headless, read from the kernel's account of the finished process;
// beside it the bare SDL program of the start-up benchmark (a window, one frame), which shows what
// the display's own libraries take, and the same drawing one picture (the display driver's cost of
// drawing pictures at all), and what the game adds to each. The window needs a display:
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
    for (const bool headless : {false, true}) {
        std::vector<std::string> args = play;
        if (headless) args.push_back("--headless");
        const bench::Finished run = bench::RunToEnd(args);
        std::filesystem::remove(store);
        if (!run.ok) {
            std::printf("stage 20 %-9s: the program did not finish (no display? run under xvfb-run -a)\n",
                        headless ? "headless" : "window");
            continue;
        }
        std::printf("stage 20 %-9s: peak resident memory %.1f MB", headless ? "headless" : "window",
                    Megabytes(run.peakKiB));
        if (!headless && bare.ok && textured.ok)
            std::printf(", %+.1f MB over the bare window, %+.1f MB over it drawing a picture",
                        Megabytes(run.peakKiB - bare.peakKiB), Megabytes(run.peakKiB - textured.peakKiB));
        std::printf("\n");
    }
    return 0;
}
