// What drawing a frame costs at the busiest second of stage 20: with SDL's software renderer into
// a picture (screenshots), and in a window with the renderer the game picks for it and with
// OpenGL, at the window's first size, filling a 1920 x 1080 screen (the game's area in the
// middle, its sides drawn) and at two phones' and a tablet's sizes; the time to draw and to present
// apart. On one core, the window on a display as large as the largest:
//   xvfb-run -a -s "-screen 0 2048x2732x24" taskset -c 2 build/bench/RenderBench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchGame.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/WindowRenderer.h"

namespace {

constexpr const char* kStage = "Stage20";
constexpr int kWidth = 450;  // the desktop window's first size
constexpr int kHeight = 914;
constexpr int kFramesPerSecond = engine::kFrameRate;

// The game at the first frame of the busiest second, in a window of that size.
std::unique_ptr<BenchGame> AtBusiestSecond(int width, int height) {
    const long long first = BusiestSecond(kStage);
    auto game = std::make_unique<BenchGame>(kStage);
    game->Game().SetWindowSize(width, height);
    while (game->Game().GetWorld().Frame() < first) game->Frame();
    return game;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration: the next frame of the second is played (not timed), then drawn and presented
// (timed, and each apart in the counters, milliseconds a frame). The first drawing, which
// rasterises the scene's pictures, is not timed.
void DrawSecond(benchmark::State& state, engine::sdl::Painter& painter, int width, int height) {
    const auto game = AtBusiestSecond(width, height);
    painter.Draw(game->Game());
    painter.Present();
    double drawing = 0, presenting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game->Frame();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        painter.Draw(game->Game());
        drawing += Seconds(start);
        const auto drawn = std::chrono::steady_clock::now();
        painter.Present();
        presenting += Seconds(drawn);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawing * 1e3 / frames;
    state.counters["present_ms"] = presenting * 1e3 / frames;
}

void BM_DrawSoftware(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        {
            engine::sdl::Painter painter(renderer, surface);
            DrawSecond(state, painter, kWidth, kHeight);
        }
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMicrosecond)->Iterations(kFramesPerSecond);

// A window of the size in the arguments, without vsync so that the figure is the drawing's own,
// and the present included; its renderer as the game makes it (the game's choice) or OpenGL.
template <bool OpenGl>
void BM_DrawWindow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (OpenGl) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("RenderBench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? engine::sdl::CreateWindowRenderer(window) : nullptr;
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        state.SkipWithError("no window renderer");
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
        {
            engine::sdl::Painter painter(renderer);
            DrawSecond(state, painter, w, h);
        }
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}
// The window's first size, one filling a 1920 x 1080 screen, two phones' and a tablet's.
void WindowSizes(benchmark::internal::Benchmark* b) {
    b->Args({kWidth, kHeight})
        ->Args({1920, 1080})
        ->Args({1080, 1920})
        ->Args({2048, 2732})
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kFramesPerSecond);
}
BENCHMARK(BM_DrawWindow<false>)->Name("BM_DrawWindow/chosen")->Apply(WindowSizes);
BENCHMARK(BM_DrawWindow<true>)->Name("BM_DrawWindow/opengl")->Apply(WindowSizes);

}  // namespace

BENCHMARK_MAIN();
