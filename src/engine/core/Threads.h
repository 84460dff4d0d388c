#pragma once

namespace engine {

// False where the program has the main thread only (the web build: a page without
// SharedArrayBuffer): work meant for a helper thread runs on the main thread or a frame later.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

}  // namespace engine
