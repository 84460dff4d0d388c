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
#include "engine/io/InstanceLock.h"
#include "engine/io/RegularFile.h"
#include "game/Launch.h"

namespace {

int Fail(const std::string& line, int status = 2) {
    if (!line.empty()) std::fprintf(stderr, "vorrel: %s\n", line.c_str());
    return status;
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
    if (const std::string smaller = engine::FitScreenshotSize(options); !smaller.empty()) log.Write(smaller);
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
    // The settings file: --store, else the player's on the desktop; none (a store in memory) headless.
    std::string storePath = options.storePath;
    if (storePath.empty() && !options.headless) {
        std::string why;
        const std::string folder = sdl->prefPath(why);
        if (folder.empty())
            log.Write("Store: no folder for the settings can be made (" + why +
                      "); the settings are kept in memory until the game ends");
        else
            storePath = folder + "settings.store";
    }
    // A second window on the same settings would undo the progress the first one saves.
    std::unique_ptr<engine::InstanceLock> lock;
    if (!options.headless && !storePath.empty()) {
        lock = std::make_unique<engine::InstanceLock>(engine::FollowLinks(storePath));
        if (lock->GetState() == engine::InstanceLock::State::Taken)
            return Fail("another vorrel window is playing on " + storePath + "; close it first");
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
    // The analytics events file lives beside the store; a store in memory keeps them in the trace.
    std::unique_ptr<engine::Store> store;
    if (storePath.empty()) {
        store = std::make_unique<engine::MemoryStore>();
    } else {
        auto file = std::make_unique<engine::FileStore>(storePath, log);
        program.loaded = file->Values();
        if (!file->InMemory())
            program.analytics.path =
                (std::filesystem::path(storePath).parent_path() / "analytics.jsonl").string();
        store = std::move(file);
    }
    devices.store = store.get();
    engine::CurlHttp http;
    devices.http = &http;

    vorrel::Launch launch;
    if (!launch.Start(std::move(program), options, std::move(script), error))
        return Fail(error, launch.StartFailure());
    engine::Engine& engine = launch.GetEngine();
    const int ran =
        desktop ? desktop->Run(engine, launch.Control()) : engine::RunHeadless(engine, launch.Control());
    const int written = launch.Control().Finish();
    return ran != 0 ? ran : written;
}
