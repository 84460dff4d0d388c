// Peak resident memory of the game program over a whole stage 20 played by the bot, in the window
// (real time, about 50 s) and headless, read from the kernel's account of the finished process;
// beside it the bare SDL program of the start-up benchmark (a window, one frame), which shows what
// the display's own libraries take. The window needs a display:
//   xvfb-run -a build-bench/bench/PeakMemory
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path BenchFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The game program of the same build tree (build/bench/PeakMemory -> build/src/vorrel).
std::string GameProgram() {
    return (BenchFolder().parent_path() / "src" / "vorrel").string();
}

// Runs the program to its end; the peak resident size in KiB, or -1 when it did not end well.
long PeakKiB(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    const std::string store =
        (std::filesystem::temp_directory_path() / ("vorrel-peak-" + std::to_string(::getpid()) + ".store"))
            .string();
    const std::vector<std::string> play = {GameProgram(),   "--scene",    "Stage20", "--autoplay",
                                           "--until-scene", "ClearLayer", "--store", store};
    const long bare = PeakKiB({(BenchFolder() / "StartupBench").string(), "--bare-window"});
    if (bare >= 0)
        std::printf("bare SDL window   : peak resident memory %.1f MB\n", static_cast<double>(bare) / 1024.0);
    for (const bool headless : {false, true}) {
        std::vector<std::string> args = play;
        if (headless) args.push_back("--headless");
        const long kib = PeakKiB(args);
        if (kib < 0)
            std::printf("stage 20 %-9s: the program did not finish (no display? run under xvfb-run -a)\n",
                        headless ? "headless" : "window");
        else
            std::printf("stage 20 %-9s: peak resident memory %.1f MB\n", headless ? "headless" : "window",
                        static_cast<double>(kib) / 1024.0);
        std::filesystem::remove(store);
    }
    return 0;
}
