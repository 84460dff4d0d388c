// The desktop program: reads the command line, picks the platform, runs the game.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/app/Options.h"
#include "engine/app/Runner.h"
#include "engine/app/Script.h"
#include "engine/backend/headless/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/io/CurlHttp.h"
#include "engine/io/FileStore.h"
#include "engine/io/InstanceLock.h"
#include "engine/io/RegularFile.h"
#include "game/Autoplay.h"
#include "game/DesktopLoader.h"
#include "game/Game.h"

namespace {

// Prints the reason to standard error and returns 2, the exit status main gives for each failure
// before the run starts.
int Fail(const std::string& line) {
    std::fprintf(stderr, "vorrel: %s\n", line.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Options options;
    std::string error;
    if (!engine::ParseOptions(argc, argv, options, error)) return Fail(error);
    engine::Script script;
    if (!options.scriptPath.empty() && !engine::LoadScript(options.scriptPath, script, error))
        return Fail(error);

    engine::Log log;
    log.AddSink(engine::Log::Stderr());
    engine::Services services;
    services.log = &log;
    if (const char* assets = std::getenv("VORREL_ASSETS")) services.assetDir = assets;

    if (const std::string smaller = engine::FitScreenshotSize(options); !smaller.empty()) log.Write(smaller);
    if (options.windowWidth > 0) {
        // Headless this is the size screenshots are drawn at; a window reports its own below.
        services.windowWidth = options.windowWidth;
        services.screenWidth = engine::GameAreaWidth(options.windowWidth, options.windowHeight);
        services.screenHeight = options.windowHeight;
    }
    // SDL is loaded only for a run that shows or draws something.
    const engine::sdl::DesktopModule* sdl = nullptr;
    if (!options.headless || !options.screenshots.empty()) {
        std::string why;
        if (!(sdl = LoadDesktopModule(why))) return Fail("cannot load the desktop platform: " + why);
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
    std::unique_ptr<engine::sdl::DesktopPlatform> desktop;
    engine::SilentAudio silent;
    services.audio = &silent;
    if (!options.headless) {
        desktop = sdl->makeDesktop();
        if (!desktop->OpenWindow(options.windowWidth, options.windowHeight, services.screenWidth,
                                 services.screenHeight))
            return 2;  // it said why
        services.audio = &desktop->Audio();
        services.urls = &desktop->Urls();
    }
    std::unique_ptr<engine::Store> store;
    std::map<std::string, int32_t> loaded;  // what the settings file held, before any preset
    // The analytics events file lives beside the store; a store in memory keeps them in the trace.
    vorrel::AnalyticsSetting analytics;
    if (storePath.empty()) {
        store = std::make_unique<engine::MemoryStore>();
    } else {
        auto file = std::make_unique<engine::FileStore>(storePath, log);
        loaded = file->Values();
        if (!file->InMemory())
            analytics.path = (std::filesystem::path(storePath).parent_path() / "analytics.jsonl").string();
        store = std::move(file);
    }
    for (const auto& [key, value] : options.presets) store->SetInt(key, value);
    services.store = store.get();
    engine::CurlHttp http;
    services.http = &http;

    std::unique_ptr<vorrel::Game> game;
    try {
        game = std::make_unique<vorrel::Game>(services, options, analytics);
    } catch (const std::exception& broken) {
        return Fail(broken.what());
    }
    engine::Engine& engine = game->GetEngine();
    engine::RunControl control(engine, options, std::move(script),
                               {vorrel::Autoplay, sdl ? sdl->screenshot : nullptr});
    if (!control.OpenTrace()) return 1;
    control.TraceLoaded(loaded);
    if (!engine.Boot(options.scene)) return Fail("unknown scene \"" + options.scene + "\"");
    const int ran = desktop ? desktop->Run(engine, control) : engine::RunHeadless(engine, control);
    const int written = control.Finish();
    return ran != 0 ? ran : written;
}
