// What drawing a frame costs at the busiest second of stage 20: with SDL's software renderer
// (screenshots, headless) and with the window's own renderer. The window needs a display:
//   xvfb-run -a build-bench/bench/RenderBench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/backend/sdl/Painter.h"

namespace {

constexpr const char* kStage = "Stage20";
constexpr int kWidth = 450;  // the desktop window's first size
constexpr int kHeight = 914;
constexpr int kFramesPerSecond = engine::kFrameRate;

// The game at the first frame of the busiest second, at the window's size.
std::unique_ptr<BenchGame> AtBusiestSecond() {
    const long long first = BusiestSecond(kStage);
    auto game = std::make_unique<BenchGame>(kStage);
    game->Game().SetScreenSize(kWidth, kHeight);
    while (game->Game().Frame() < first) game->Frame();
    return game;
}

// Each iteration: the next frame of the second is played (not timed), then drawn (timed);
// `present` ends the drawing. The first drawing, which rasterises the scene's pictures, is not timed.
template <class Present>
void DrawSecond(benchmark::State& state, SDL_Renderer* renderer, Present present) {
    const auto game = AtBusiestSecond();
    engine::sdl::Painter painter(renderer);
    painter.Draw(game->Game());
    present();
    for (auto _ : state) {
        state.PauseTiming();
        game->Frame();
        state.ResumeTiming();
        painter.Draw(game->Game());
        present();
    }
}

void BM_DrawSoftware(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        DrawSecond(state, renderer, [] {});
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMicrosecond)->Iterations(kFramesPerSecond);

// The window's renderer as the game makes it, without vsync so that the figure is the drawing's
// own, and the present included.
void BM_DrawWindow(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("RenderBench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no window renderer");
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name);
        DrawSecond(state, renderer, [renderer] { SDL_RenderPresent(renderer); });
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMicrosecond)->Iterations(kFramesPerSecond);

}  // namespace

BENCHMARK_MAIN();
