// The whole game program headless, from its start to its exit, playing stage 20 with the bot to
// the screen after the clear: start-up, scene and stage table reading and every frame included,
// as a multiple of real time, and against a statically linked program that does nothing (run in
// turn with it). Medians of 31 runs:
//   build/bench/ProcessBench
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Spawn.h"

namespace {

constexpr int kRuns = 31;
constexpr double kFramesPerSecond = 60;

std::vector<std::string> Play() {
    return {bench::GameProgram(), "--headless",    "--scene",   "Stage20",
            "--autoplay",         "--until-scene", "ClearLayer"};
}

// The frames the play lasts, from the trace of one run.
long long FramesPlayed() {
    const std::string trace =
        (std::filesystem::temp_directory_path() / ("vorrel-process-" + std::to_string(::getpid()) + ".jsonl"))
            .string();
    std::vector<std::string> args = Play();
    args.insert(args.end(), {"--trace", trace});
    long long frames = -1;
    if (bench::RunToEnd(args).ok) {
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) frames = nlohmann::json::parse(line)["frame"];
    }
    std::filesystem::remove(trace);
    return frames;
}

}  // namespace

int main() {
    const long long frames = FramesPlayed();
    if (frames <= 0) {
        std::printf("the game program did not play stage 20 to its end\n");
        return 1;
    }
    // In turn with the yardstick, pair by pair, so that the ratio holds while the machine drifts.
    const std::vector<std::string> noOp = {(bench::BenchFolder() / "StaticNoOp").string()};
    std::vector<double> seconds, noOpSeconds, ratios;
    for (int i = 0; i < kRuns; ++i) {
        const bench::Finished run = bench::RunToEnd(Play()), nothing = bench::RunToEnd(noOp);
        if (!run.ok || !nothing.ok) {
            std::printf("a run of the game program or of the no-op program failed\n");
            return 1;
        }
        seconds.push_back(run.seconds);
        noOpSeconds.push_back(nothing.seconds);
        ratios.push_back(run.seconds / nothing.seconds);
    }
    const double median = bench::Median(seconds);
    const double played = static_cast<double>(frames) / kFramesPerSecond;
    std::printf(
        "stage 20 headless, whole process: %.1f s of play in %.1f ms (median of %d runs, %.1f-%.1f ms): "
        "%.0f x real time\n",
        played, median * 1e3, kRuns, *std::min_element(seconds.begin(), seconds.end()) * 1e3,
        *std::max_element(seconds.begin(), seconds.end()) * 1e3, played / median);
    std::printf("a statically linked program that does nothing: %.2f ms; the game %.1f x that\n",
                bench::Median(noOpSeconds) * 1e3, bench::Median(ratios));
    return 0;
}
