// What a frame of play costs: the frame's steps (physics, behaviours, timed calls; the bot's
// choice of presses and drawing aside) at the busiest second of stage 20, and a whole stage 20
// played by the bot headless, as a multiple of real time.
//   build/bench/StepBench
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <vector>

#include "BenchGame.h"

namespace {

constexpr const char* kStage = "Stage20";
constexpr int kFramesPerSecond = engine::kFrameRate;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Time: CPU per frame over the busiest second, played again from the start each time. The bot's
// presses in that second are found in a first play and handed in again, so that the timed frames
// run back to back between two readings of the clock (a reading of the thread's CPU time costs
// about 1 us here, a sixth of a frame).
void BM_FrameAtBusiestSecond(benchmark::State& state) {
    static const long long first = BusiestSecond(kStage);
    std::vector<engine::FrameInput> inputs;
    double arrows = 0;
    {
        BenchGame game(kStage);
        while (game.Game().GetWorld().Frame() < first - 1) game.Frame();
        for (int i = 0; i < kFramesPerSecond; ++i) {
            inputs.push_back(game.BotInput());
            game.Game().RunFrame(inputs.back());
            arrows += game.ArrowsInFlight();
        }
    }
    for (auto _ : state) {
        BenchGame game(kStage);
        while (game.Game().GetWorld().Frame() < first - 1) game.Frame();
        const double start = ThreadCpuSeconds();
        for (const engine::FrameInput& input : inputs) game.Game().RunFrame(input);
        state.SetIterationTime((ThreadCpuSeconds() - start) / kFramesPerSecond);
    }
    state.counters["from_frame"] = static_cast<double>(first);
    state.counters["arrows_in_flight"] = arrows / kFramesPerSecond;
}
BENCHMARK(BM_FrameAtBusiestSecond)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// Time: one whole stage from loading it to the screen after its clear.
void BM_WholeStageHeadless(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        BenchGame game(kStage);
        while (game.Game().GetWorld().SceneName() == kStage) game.Frame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(game.Game().GetWorld().Frame()) / kFramesPerSecond;
    }
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeStageHeadless)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
