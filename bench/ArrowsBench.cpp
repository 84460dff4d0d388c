// What a frame costs with many arrows in flight: stage 20's play screen with N arrows launched at
// once (the game's own prefab and launch), in rows far out on the right flying left, two units
// apart, so that all of them live through the measured frames; the frame's steps timed on the
// thread's CPU clock, per frame and per arrow. The cost should grow with the arrows, not faster:
//   taskset -c 2 build/bench/ArrowsBench
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>

#include "BenchGame.h"
#include "services/Util.h"

namespace {

constexpr int kFrames = 30;
constexpr float kSpacing = 2.0f;  // units between arrows, across and along
constexpr float kFirstX = 40.0f;  // out of reach of the swordsman within an arrow's life
constexpr float kSpeed = 2.5f;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The screen before its own first arrow, then N arrows launched as the stage launches one.
void Launch(BenchGame& game, int count) {
    engine::World& world = game.Game().GetWorld();
    game.Game().RunFrame({});
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        const engine::Vec3 at{kFirstX + kSpacing * static_cast<float>(i % perRow),
                              kSpacing * static_cast<float>(i / perRow - perRow / 2), 0};
        engine::Object* arrow = world.Instantiate(vorrel::Util::ARROW_OBJ, at, 180);
        if (auto* a = arrow ? arrow->Get<vorrel::ArrowObj>() : nullptr) a->ShotArrow(kSpeed);
    }
}

void BM_FrameWithArrows(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double perFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game("Stage20");
        Launch(game, count);
        game.Game().RunFrame({});  // their first frame: set-up steps and their bodies' first contacts
        double spent = 0;
        for (int i = 0; i < kFrames; ++i) {
            const double start = ThreadCpuSeconds();
            game.Game().RunFrame({});
            spent += ThreadCpuSeconds() - start;
        }
        state.SetIterationTime(spent / kFrames);
        perFrame += spent / kFrames;
        state.ResumeTiming();
    }
    perFrame /= static_cast<double>(state.iterations());
    state.counters["arrows"] = count;
    state.counters["us_per_arrow"] = perFrame * 1e6 / count;
}
BENCHMARK(BM_FrameWithArrows)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
