// Which renderer draws the window: OpenGL where a graphics device draws it, SDL's own software
// renderer where OpenGL would itself run on the CPU, without loading that driver at all.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopDisplay.h"
#include "e2e/Binary.h"
#include "engine/backend/sdl/WindowRenderer.h"

namespace {

struct DeviceCase {
    const char* what;
    std::vector<std::string> devices;  // files under the folder standing for /dev
    const char* alwaysSoftware;        // LIBGL_ALWAYS_SOFTWARE, or null
    bool reached;
};

TEST(DesktopRenderer, AGraphicsDeviceIsOneMesaOrNvidiaCanOpen) {
    const DeviceCase cases[] = {
        {"nothing", {}, nullptr, false},
        {"a render node", {"dri/renderD128"}, nullptr, true},
        {"a card", {"dri/card0"}, nullptr, true},
        {"NVIDIA's device", {"nvidiactl"}, nullptr, true},
        {"only the folder's links by path", {"dri/by-path/pci-0000"}, nullptr, false},
        {"other devices", {"null", "snd/pcmC0D0p", "fb0"}, nullptr, false},
        {"a render node, OpenGL told to run in software", {"dri/renderD128"}, "1", false},
        {"a render node, software turned off again", {"dri/renderD128"}, "0", true},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dev;
        for (const std::string& file : c.devices) {
            const std::filesystem::path path = dev.path / file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "";
        }
        if (c.alwaysSoftware)
            setenv("LIBGL_ALWAYS_SOFTWARE", c.alwaysSoftware, 1);
        else
            unsetenv("LIBGL_ALWAYS_SOFTWARE");
        EXPECT_EQ(engine::sdl::ReachesGraphicsDevice(dev.path), c.reached);
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
}

// Opens a window, draws and presents a frame with the window's renderer, and exits 0 when that
// renderer is `expected` and no OpenGL driver was loaded (1 and 2 otherwise).
[[noreturn]] void DrawAFrameAndExit(const std::string& expected, bool openGlAllowed) {
    PrivateDisplay::Use();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::exit(3);
    SDL_Window* window = SDL_CreateWindow("renderer", 0, 0, 200, 300, 0);
    SDL_Renderer* renderer = window ? engine::sdl::CreateWindowRenderer(window) : nullptr;
    if (!renderer) std::exit(3);
    SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (expected != info.name) std::exit(1);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (!openGlAllowed &&
            (line.find("_dri.so") != std::string::npos || line.find("libLLVM") != std::string::npos))
            std::exit(2);
    std::exit(0);
}

TEST(DesktopRenderer, WithoutAGraphicsDeviceTheWindowIsDrawnWithoutOpenGl) {
    if (engine::sdl::ReachesGraphicsDevice()) GTEST_SKIP() << "this machine has a graphics device";
    // A process of its own: no earlier test's OpenGL in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("SDL_RENDER_DRIVER");
    EXPECT_EXIT(DrawAFrameAndExit("software", false), ::testing::ExitedWithCode(0), "");
    // The renderer SDL_RENDER_DRIVER names is the one used.
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    EXPECT_EXIT(DrawAFrameAndExit("opengl", true), ::testing::ExitedWithCode(0), "");
    unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
