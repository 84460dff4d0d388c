// How long the player waits for the first picture: the game program from its start to the first
// present of its first screen (and its clean exit), against a bare SDL program that opens the same
// window, presents one frame and exits. Needs a display: xvfb-run -a bench/StartupBench.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kBareFlag = "--bare-window";

std::filesystem::path Self() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

// The game program of the same build tree (build/bench/StartupBench -> build/src/vorrel).
std::string GameProgram() {
    return (Self().parent_path().parent_path() / "src" / "vorrel").string();
}

// The baseline: window, renderer with vsync, one cleared frame presented, then out.
int BareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 914,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Starts the program, waits for it, and times it from the spawn to its exit.
void TimeRuns(benchmark::State& state, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the program failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(took.count());
    }
}

void BM_GameToFirstPresentOfTitle(benchmark::State& state) {
    // --frames 1: the title screen loads, its first frame runs and is drawn and presented, as in
    // an ordinary start, and the program ends.
    TimeRuns(state, {GameProgram(), "--frames", "1"});
}

void BM_BareSdlWindowToFirstPresent(benchmark::State& state) {
    TimeRuns(state, {Self().string(), kBareFlag});
}

BENCHMARK(BM_GameToFirstPresentOfTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareSdlWindowToFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) return BareWindow();
    // Sound is part of the start-up; a machine without a sound card still measures it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
