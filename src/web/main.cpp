// The web program: the game in a browser page, on the desktop's SDL backend, with the browser's
// animation frames, requests, storage and tabs.
//
// What it asks of the page, through the Module object set before vorrel.js loads:
//   Module.arguments  the flags, as on the command line: the page makes them of its query string
//                     (?scene=Stage1&autoplay&trace=- is --scene Stage1 --autoplay --trace -).
//   Module.canvas     the <canvas id="canvas"> the game draws in. The page's CSS sizes it; the
//                     game draws at the device pixel ratio and letterboxes as on the desktop.
//   Module.print      gets each line of --trace - (default console.log); Module.printErr the log
//                     (default console.warn).
//   Module.setStatus  optional: emscripten reports the data download's progress through it
//                     ("Downloading data... (LOADED/TOTAL)", then "").
//   Module.vorrelStarted  optional: called once the first screen has been drawn; then the whole
//                     font streams in from beside vorrel.js (vorrel-font.otf).
//   Module.safeArea   optional: {top, bottom, left, right}, the canvas's pixels the page's safe
//                     area leaves out (a notch, a home bar), read every frame; without it the game
//                     keeps clear what a phone of the canvas's shape would.
//   Module.vorrelNotKept  optional: called once when the browser will not keep the progress.
//   Module._vorrel_interrupt()  the page covered the game: a stage pauses as for a hidden tab.
//   Module.onExit     optional: gets the exit status once the run is over, as the desktop
//                     program's: 0 at its end (--frames, --until-scene, quit), 2 for a bad flag,
//                     script or first screen.
// The settings live in IndexedDB (the folder /persist). A --script file must be in the page's file
// system before main runs (Module.preRun); flags writing files (--screenshot, --dump) write there.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/Desktop.h"
#include "engine/backend/web/FetchHttp.h"
#include "engine/backend/web/IdbStore.h"
#include "engine/backend/web/NewTab.h"
#include "engine/backend/web/PageRasters.h"
#include "engine/backend/web/PageSafeArea.h"
#include "engine/backend/web/StreamedFile.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/Launch.h"

namespace {

// The folder IndexedDB keeps.
constexpr const char* kStoreFolder = "/persist";

// The one object of the page's game: the platform, then the game once the store is in.
class WebGame {
  public:
    WebGame(engine::Options options, engine::Script script)
        : options_(std::move(options)), script_(std::move(script)) {
        log_.AddSink(engine::Log::Stderr());
    }

    // The canvas, and the store asked of IndexedDB; false (with a line in the console) when the
    // page has no canvas to draw in.
    bool Open() {
        if (!desktop_.OpenWindow(0, 0, screenWidth_, screenHeight_)) return false;
        store_.Load();
        return true;
    }

    // One animation frame of the browser; false once the run is over.
    bool Frame() {
        if (!launch_) return !store_.Ready() || Start();
        launch_->GetEngine().SetSafeArea(engine::web::PageSafeArea());
        // The page rasterises the pictures between animation frames: the game's clock starts once
        // the first screen's are in, and a frame that found some missing is shown only when they
        // are (meanwhile the clock catches up a few frames at most, as after a stall).
        if (desktop_.Waiting() || !begun_)
            if (!desktop_.Warm(launch_->GetEngine())) return true;
        if (!begun_) {
            begun_ = true;
            EM_ASM(performance.mark("vorrel-rasters"));
            return desktop_.Begin(launch_->GetEngine(), launch_->Control());
        }
        const engine::sdl::Desktop::Turn turn = desktop_.Step(launch_->GetEngine(), launch_->Control());
        if (turn == engine::sdl::Desktop::Turn::Ran && !desktop_.Waiting() && !shown_) {
            shown_ = true;
            EM_ASM(if (Module.vorrelStarted) Module.vorrelStarted(););
            StreamTheFont();
        }
        return turn != engine::sdl::Desktop::Turn::Over;
    }

    int ExitStatus() const { return status_; }
    // The page has covered the game (a phone turned on its side).
    void Interrupt() {
        if (launch_) launch_->GetEngine().GetWorld().NotifyInterrupted();
    }

  private:
    // The first screen's text needs only the Latin part of the font; the whole one, for the
    // Japanese of downloaded names, comes after it.
    void StreamTheFont() {
        engine::web::StreamFile("vorrel-font.otf", engine::GameFontFile(), [this](const std::string& error) {
            if (error.empty())
                desktop_.FontArrived();
            else
                log_.Write("The font did not come (" + error + "): only Latin text can be shown");
        });
    }

    // The store is in: the game set up as the desktop program sets it up. Analytics events are
    // only traced: a file in IndexedDB would grow with every visit.
    bool Start() {
        vorrel::Program program;
        program.loaded = store_.Values();
        engine::Devices& devices = program.devices;
        devices.log = &log_;
        desktop_.OpenSound(audio_);
        devices.audio = &audio_;
        devices.store = &store_;
        devices.http = &http_;
        devices.urls = &tabs_;
        devices.screen.width = screenWidth_;
        devices.screen.height = screenHeight_;
        // The canvas as the player sees it: the window's painter has the pictures.
        program.screenshot = [this](engine::Engine& engine, const std::string& path) {
            return desktop_.CaptureWindow(engine, path);
        };
        launch_ = std::make_unique<vorrel::Launch>();
        std::string error;
        if (!launch_->Start(std::move(program), options_, std::move(script_), error)) {
            if (!error.empty()) std::fprintf(stderr, "vorrel: %s\n", error.c_str());
            status_ = 2;
            return false;
        }
        return true;
    }

    engine::Options options_;
    engine::Script script_;
    engine::Log log_;
    engine::Audio audio_;
    engine::sdl::Desktop desktop_{
        [](const engine::sdl::RasterCache&) { return std::make_unique<engine::web::PageRasters>(); }};
    int screenWidth_ = 0, screenHeight_ = 0;
    engine::web::IdbStore store_{kStoreFolder, log_};
    engine::web::FetchHttp http_;
    engine::web::NewTabOpener tabs_{log_};
    std::unique_ptr<vorrel::Launch> launch_;
    bool begun_ = false;
    bool shown_ = false;
    int status_ = 0;
};

WebGame* theGame = nullptr;

void OnAnimationFrame(void* data) {
    auto* game = static_cast<WebGame*>(data);
    if (game->Frame()) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(game->ExitStatus());
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vorrel_interrupt() {
    if (theGame) theGame->Interrupt();
}

int main(int argc, char** argv) {
    engine::Options options;
    engine::Script script;
    std::string error;
    if (!vorrel::ReadCommandLine(argc, argv, options, script, error)) {
        std::fprintf(stderr, "vorrel: %s\n", error.c_str());
        emscripten_force_exit(2);
    }
    auto game = std::make_unique<WebGame>(std::move(options), std::move(script));
    if (!game->Open()) emscripten_force_exit(1);
    theGame = game.get();
    // One call a frame from the browser's requestAnimationFrame. main never returns from here:
    // emscripten leaves it without unwinding, so the game lives as long as the page.
    emscripten_set_main_loop_arg(OnAnimationFrame, game.get(), 0, true);
}
