// How long the player waits for the first picture: the game program from its start to the first
// present of its first screen (and its clean exit), against a bare SDL program that opens the same
// window, presents one frame and exits, and against the same drawing one picture first; the three
// run in turn so that all see the same machine.
// Needs a display: xvfb-run -a build/bench/StartupBench
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Spawn.h"

namespace {

constexpr const char* kBareFlag = "--bare-window";
// The same window drawing one small picture, turned, tinted and blended as the game draws its own:
// what the display driver takes to draw pictures at all (llvmpipe compiles its shaders then).
constexpr const char* kBareTexturedFlag = "--bare-window-textured";
constexpr int kRounds = 20;
constexpr const char* kOpenGl = "SDL_RENDER_DRIVER=opengl";

// The baseline: window, renderer with vsync, one cleared frame presented, then out.
int BareWindow(bool textured) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 914,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (textured) {
        constexpr int kSide = 64;
        static Uint32 pixels[kSide * kSide];
        std::fill(std::begin(pixels), std::end(pixels), 0x80ff00ffu);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(texture, nullptr, pixels, kSide * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 200, 100, 50);
        const SDL_FRect where{10, 10, 300, 300};
        SDL_RenderCopyExF(renderer, texture, nullptr, &where, 30, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) return BareWindow(false);
    if (argc > 1 && std::strcmp(argv[1], kBareTexturedFlag) == 0) return BareWindow(true);
    // Sound is part of the start-up; a machine without a sound card still measures it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // --frames 1: the title screen loads, its first frame runs and is drawn and presented, as in
    // an ordinary start, and the program ends.
    const std::vector<std::string> game = {bench::GameProgram(), "--frames", "1"};
    const std::string self = (bench::BenchFolder() / "StartupBench").string();
    const std::vector<std::string> bare = {self, kBareFlag}, textured = {self, kBareTexturedFlag};
    // The game draws with SDL's software renderer where no graphics device draws OpenGL; beside
    // it, the same game made to use OpenGL as the bare window does.
    std::vector<double> gameSeconds, openGlSeconds, bareSeconds, texturedSeconds, ratios, openGlRatios,
        texturedRatios;
    for (int i = 0; i < kRounds; ++i) {
        const bench::Finished g = bench::RunToEnd(game), o = bench::RunToEnd(game, kOpenGl),
                              b = bench::RunToEnd(bare), t = bench::RunToEnd(textured);
        if (!g.ok || !o.ok || !b.ok || !t.ok) {
            std::printf("%s did not start and end well (no display? run under xvfb-run -a)\n",
                        g.ok && o.ok ? "the bare SDL window" : "the game program");
            return 1;
        }
        gameSeconds.push_back(g.seconds);
        openGlSeconds.push_back(o.seconds);
        bareSeconds.push_back(b.seconds);
        texturedSeconds.push_back(t.seconds);
        ratios.push_back(g.seconds / b.seconds);
        openGlRatios.push_back(o.seconds / b.seconds);
        texturedRatios.push_back(g.seconds / t.seconds);
    }
    std::printf(
        "start-up to the title's first present: %.0f ms against %.0f ms for a bare SDL window (medians of %d "
        "runs each, in turn): %.2f x; against %.0f ms for the bare window drawing a picture: %.2f x\n",
        bench::Median(gameSeconds) * 1e3, bench::Median(bareSeconds) * 1e3, kRounds, bench::Median(ratios),
        bench::Median(texturedSeconds) * 1e3, bench::Median(texturedRatios));
    std::printf("the game made to draw with OpenGL (%s): %.0f ms, %.2f x the bare window\n", kOpenGl,
                bench::Median(openGlSeconds) * 1e3, bench::Median(openGlRatios));
    return 0;
}
