#pragma once

// Which renderer draws the window. OpenGL where a graphics device draws it; where none can be
// reached, Mesa's OpenGL is llvmpipe, a renderer on the CPU that brings LLVM along (55 MB resident
// and some 40 ms at every start), and SDL's own software renderer draws the same pictures without it.
#include <filesystem>

struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

// A render node or card Mesa can open, or NVIDIA's device, and OpenGL not told to run in software
// (LIBGL_ALWAYS_SOFTWARE). Anything but a Linux desktop always has one.
bool ReachesGraphicsDevice(const std::filesystem::path& devices = "/dev");

// OpenGL with vsync where a graphics device draws it, or the renderer SDL_RENDER_DRIVER names;
// SDL's software renderer otherwise, or when OpenGL cannot be made. Null if none can.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace engine::sdl
