// The desktop program: reads the command line, sets up the platform (a window, or none), runs the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DesktopLoader.h"
#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/CurlHttp.h"
#include "engine/io/FileStore.h"
#include "game/Launch.h"

namespace {

int Fail(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "vorrel: %s\n", line.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Options options;
    engine::Script script;
    std::string error;
    if (!vorrel::ReadCommandLine(argc, argv, options, script, error)) return Fail(error);

    engine::Log log;
    log.AddSink(engine::Log::Stderr());
    vorrel::Program program;
    engine::Devices& devices = program.devices;
    devices.log = &log;
    if (const char* assets = std::getenv("VORREL_ASSETS")) program.folders.assetDir = assets;
    if (options.windowWidth > 0) {
        // Headless this is the size screenshots are drawn at; a window reports its own below.
        devices.screen.windowWidth = options.windowWidth;
        devices.screen.width = engine::GameAreaWidth(options.windowWidth, options.windowHeight);
        devices.screen.height = options.windowHeight;
    }
    // SDL is loaded only for a run that shows or draws something.
    const engine::sdl::DesktopModule* sdl = nullptr;
    if (!options.headless || !options.screenshots.empty()) {
        std::string why;
        if (!(sdl = LoadDesktopModule(why))) return Fail("cannot load the desktop platform: " + why);
        program.screenshot = sdl->screenshot;
    }
    // Before the window: the sound card may pull the mix until the window has gone.
    engine::Audio audio;
    devices.audio = &audio;
    std::unique_ptr<engine::sdl::DesktopPlatform> desktop;
    if (!options.headless) {
        desktop = sdl->makeDesktop();
        if (!desktop->OpenWindow(options.windowWidth, options.windowHeight, devices.screen.width,
                                 devices.screen.height))
            return 2;  // it said why
        desktop->OpenSound(audio);
        devices.urls = &desktop->Urls();
    }
    std::unique_ptr<engine::Store> store;
    if (options.storePath.empty() && options.headless) {
        store = std::make_unique<engine::MemoryStore>();
    } else {
        auto file = std::make_unique<engine::FileStore>(
            options.storePath.empty() ? sdl->prefPath() + "settings.store" : options.storePath, log);
        program.loaded = file->Values();
        store = std::move(file);
    }
    devices.store = store.get();
    // The analytics events file lives beside the store; a store in memory keeps them in the trace.
    if (!options.storePath.empty())
        program.analytics.path =
            (std::filesystem::path(options.storePath).parent_path() / "analytics.jsonl").string();
    else if (!options.headless)
        program.analytics.path = sdl->prefPath() + "analytics.jsonl";
    engine::CurlHttp http;
    devices.http = &http;

    vorrel::Launch launch;
    if (!launch.Start(std::move(program), options, std::move(script), error)) return Fail(error);
    engine::Engine& engine = launch.GetEngine();
    return desktop ? desktop->Run(engine, launch.Control()) : engine::RunHeadless(engine, launch.Control());
}
