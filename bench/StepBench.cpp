// What a frame of play costs: the frame's steps (physics, behaviours, timed calls; the bot's
// choice of presses and drawing aside) at the busiest second of stage 20, and a whole stage 20
// played by the bot headless, as a multiple of real time.
//   build/bench/StepBench
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

#include "BenchGame.h"

namespace {

constexpr const char* kStage = "Stage20";
constexpr int kFramesPerSecond = engine::kFrameRate;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Time: CPU per frame over the busiest second, played again from the start each time.
void BM_FrameAtBusiestSecond(benchmark::State& state) {
    static const long long first = BusiestSecond(kStage);
    double arrows = 0;
    for (auto _ : state) {
        BenchGame game(kStage);
        while (game.Game().GetWorld().Frame() < first - 1) game.Frame();
        double spent = 0;
        for (int i = 0; i < kFramesPerSecond; ++i) {
            const engine::FrameInput input = game.BotInput();
            const double start = ThreadCpuSeconds();
            game.Game().RunFrame(input);
            spent += ThreadCpuSeconds() - start;
            arrows += game.ArrowsInFlight();
        }
        state.SetIterationTime(spent / kFramesPerSecond);
    }
    state.counters["from_frame"] = static_cast<double>(first);
    state.counters["arrows_in_flight"] = arrows / kFramesPerSecond / static_cast<double>(state.iterations());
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
