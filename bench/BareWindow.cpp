// The yardstick of the start-up and memory benchmarks: a bare SDL program (SDL2 its only library)
// that opens the game's first window, presents one frame and exits, with the renderer named:
//   BareWindow software|opengl [picture]
// "software" is SDL's software renderer as the game makes it where no graphics device draws OpenGL;
// "opengl" what any SDL program asking for an accelerated renderer gets. With "picture" it first
// draws one small picture, turned, tinted and blended as the game draws its own (with OpenGL,
// llvmpipe compiles its shaders then).
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const bool software = std::strcmp(argv[1], "software") == 0;
    const bool picture = argc > 2 && std::strcmp(argv[2], "picture") == 0;
    // As the game asks for it: else SDL backs a software window with an OpenGL texture.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 914,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        !window    ? nullptr
        : software ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
                   : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (picture) {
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
