/*
 * Counts shown frames in one atomic counter: calls wrapped at link time land in the `__wrap_`
 * functions, which count and then forward to SDL.
 */
#include "support/CountedPresents.h"

#include <SDL.h>

#include <atomic>

namespace {
std::atomic<long long> presents{0};
}

namespace support {

long long Presents() {
    return presents.load();
}

void ResetPresents() {
    presents = 0;
}

}  // namespace support

extern "C" {
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    ++presents;
    __real_SDL_RenderPresent(renderer);
}
int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count);
int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    // Counted before SDL answers, so a failed update counts too.
    ++presents;
    return __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
}
}
