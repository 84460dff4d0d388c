#include "engine/backend/sdl/Desktop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/backend/sdl/FrameClock.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/Speaker.h"
#include "engine/backend/sdl/WindowRenderer.h"
#include "engine/core/Threads.h"
#include "engine/io/OutputFile.h"
#include "engine/io/Printable.h"
#include "engine/io/Url.h"
#include "engine/render/Layout.h"

namespace engine::sdl {

namespace {

// On a Linux desktop a window needs a display, named by DISPLAY or WAYLAND_DISPLAY, or SDL told
// where to draw (SDL_VIDEODRIVER, e.g. kmsdrm on a console). A browser or a phone always has one.
bool NamesADisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = SDL_getenv(name); value && *value) return true;
    return false;
#else
    return true;
#endif
}

// Where no display can be opened SDL falls back on its offscreen driver, which draws where
// nobody sees; that one (or the dummy one) counts only when SDL_VIDEODRIVER asks for it.
bool DrawsWhereSeen() {
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && std::string(asked).find(driver) != std::string::npos;
}

bool NoDisplay(const std::string& why) {
    std::fprintf(stderr, "vorrel: no display to open a window on%s; --headless runs without one\n",
                 why.empty() ? "" : (" (" + why + ")").c_str());
    return false;
}

// A portrait window about the shape of a phone.
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 914;
// Allocations at least this large are mapped on their own and returned when freed.
constexpr int kReturnedAllocation = 128 * 1024;
constexpr int kHeaps = 2;
// While paused the loop wakes this often (milliseconds) to look at the window's events.
constexpr int kPausedWakeMs = 100;

class SystemBrowser : public UrlOpener {
  public:
    explicit SystemBrowser(Speaker::Note note) : note_(std::move(note)) {}
    void Open(const std::string& url) override {
        if (!IsWebUrl(url)) {
            note_("Refused to open a page that is not http or https: " + Quoted(url));
        } else if (SDL_OpenURL(url.c_str()) != 0) {
            note_("Cannot open " + Quoted(url) + ": " + SDL_GetError());
        }
    }

  private:
    Speaker::Note note_;
};

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A stream that gathers what is written to it: SDL's file stream does not report a failure of the
// last bytes' write (a full disk), so a PNG is made in memory and written to its file in one go.
SDL_RWops* Gathering(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("a PNG is written in one pass"); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Reads what a renderer drew (its whole output) and writes it as a PNG.
bool SavePng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    std::string png;
    SDL_RWops* out = nullptr;
    std::string problem;
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                         surface->pitch) == 0 &&
                    (out = Gathering(png)) && IMG_SavePNG_RW(surface, out, 1) == 0 &&
                    WriteOutputFile(path, png, problem);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

struct Desktop::Impl {
    RasterSourceMaker rasters;
    Engine* engine = nullptr;
    std::vector<std::string> notes;  // lines written before there is an engine to log them
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<Speaker> speaker;
    SystemBrowser browser{[this](const std::string& line) { Note(line); }};
    // Game time stops while the window is not the player's: unfocused, minimised, in the background.
    bool focused = true, minimized = false, background = false;
    // Set by every pause, also one over before the loop saw it: the time away is not game time.
    bool away = false;
    bool soundAway = false;
    FrameInput pending;
    FrameClock clock;
    Uint64 last = 0;  // the performance counter when frames were last run
    // What the window shows must be drawn again though no frame ran: it was uncovered or resized.
    bool redraw = true;
    std::thread closingSound;

    ~Impl() {
        StartClosingSound();
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (closingSound.joinable()) closingSound.join();
        speaker.reset();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL plays out two buffers before it closes the sound device (25 ms): it starts closing as
    // soon as no frame follows, while the last frame is presented and the window goes.
    void StartClosingSound() {
        if constexpr (kHaveThreads)
            if (speaker && !closingSound.joinable()) closingSound = std::thread([this] { speaker->Close(); });
    }
    // The run is over: its last frame is shown.
    void End(Engine& e) {
        StartClosingSound();
        Present(e);
    }
    void Note(const std::string& line) {
        if (engine)
            engine->GetWorld().WriteLog(line);
        else
            notes.push_back(line);
    }
    bool Paused() const { return !focused || minimized || background; }
    // Game time stops at once; the game hears of it before its next frame. A window reported
    // hidden while it opens, before any frame ran, has not interrupted anything.
    void GoAway(Engine& e) {
        away = true;
        if (e.GetWorld().Frame() > 0) e.GetWorld().NotifyInterrupted();
    }
    // The sound stands still with the game while it is away.
    void Silence(bool silent) {
        if (speaker && std::exchange(soundAway, silent) != silent) speaker->Pause(silent);
    }
    // A minimised window or an app in the background has nothing on screen to draw to.
    bool Visible() const { return !minimized && !background; }

    void SyncScreenSize(Engine& e) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) e.SetWindowSize(w, h);
    }
    void Present(Engine& e) {
        painter->Draw(e);
        painter->Present();
    }
    // A press at a point of the drawable (pixels); presses outside the game's area are dropped.
    void Press(Engine& e, float x, float y) {
        x -= (e.GetScreen().WholeWidth() - e.GetScreen().width) / 2;
        if (x < 0 || y < 0 || x >= e.GetScreen().width || y >= e.GetScreen().height) return;
        pending.presses.push_back(CurrentView(e.GetWorld()).ScreenToCanvas({x, y}));
    }
    void Key(const SDL_KeyboardEvent& key) {
        if (key.repeat) return;
        switch (key.keysym.scancode) {
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_AC_BACK:
                pending.keysDown.insert(KeyCode::Escape);
                return;
            case SDL_SCANCODE_LEFT:
                pending.keysDown.insert(KeyCode::Left);
                return;
            case SDL_SCANCODE_UP:
                pending.keysDown.insert(KeyCode::Up);
                return;
            case SDL_SCANCODE_RIGHT:
                pending.keysDown.insert(KeyCode::Right);
                return;
            default:
                break;
        }
        if (key.keysym.sym >= ' ' && key.keysym.sym <= '~')
            pending.charsDown.insert(static_cast<char>(key.keysym.sym));
    }
    void WindowEvent(Engine& e, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                GoAway(e);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized = true;
                GoAway(e);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimized = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                SyncScreenSize(e);
                redraw = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                painter->Uncovered();
                redraw = true;
                break;
            default:
                break;
        }
    }
    // False when the program should end.
    bool Handle(Engine& e, const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                background = true;
                GoAway(e);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background = false;
                break;
            case SDL_WINDOWEVENT:
                WindowEvent(e, event.window);
                break;
            case SDL_KEYDOWN:
                Key(event.key);
                break;
            case SDL_MOUSEBUTTONDOWN: {
                // Touches arrive as finger events; their mouse copies are not a second press.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                int windowW = 0, windowH = 0;
                SDL_GetWindowSize(window, &windowW, &windowH);
                if (windowW <= 0 || windowH <= 0) break;
                Press(e, event.button.x * static_cast<float>(e.GetScreen().WholeWidth()) / windowW,
                      event.button.y * static_cast<float>(e.GetScreen().height) / windowH);
                break;
            }
            case SDL_FINGERDOWN:
                // Likewise a mouse click is not also a finger.
                if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                Press(e, event.tfinger.x * e.GetScreen().WholeWidth(),
                      event.tfinger.y * e.GetScreen().height);
                break;
            default:
                break;
        }
        return true;
    }
    // Sleeps until the next frame is due. A present with vsync has waited for the display already;
    // SDL's software renderer reports vsync but does not wait, and a display may refresh faster than
    // the game runs: either way the same frame is not drawn again.
    void WaitForNextFrame() const {
        const double wait = clock.UntilNextFrame() - Seconds(SDL_GetPerformanceCounter() - last);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
};

Desktop::Desktop(RasterSourceMaker rasters) : impl_(std::make_unique<Impl>()) {
    impl_->rasters = std::move(rasters);
}
Desktop::~Desktop() = default;

bool Desktop::OpenWindow(int width, int height, int& widthPixels, int& heightPixels) {
    Impl& d = *impl_;
    if (!d.window) {
        // Big buffers (rasters, decoded pictures, the display driver's) go back to the system when
        // freed, and the driver's many threads share two heaps: glibc would otherwise keep freed
        // rasters in a heap per thread and raise its threshold for returning them (8 MB resident).
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, kReturnedAllocation);
        mallopt(M_ARENA_MAX, kHeaps);
#endif
        // One stream of presses: a touch is not also reported as a mouse click, nor the reverse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Android's back key reaches the game (as AC_BACK) instead of closing it.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // Sharp pictures and text on high-density screens: the drawable gets the real pixels.
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        if (!NamesADisplay()) return NoDisplay("");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());
        d.videoUp = true;
        if (!DrawsWhereSeen()) return NoDisplay("");
        // The portrait window, smaller on a screen too short for it; a size asked for is kept.
        int w = width > 0 ? width : kWindowWidth, h = height > 0 ? height : kWindowHeight;
        SDL_Rect usable;
        if (width <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
            h > usable.h * 9 / 10) {
            h = usable.h * 9 / 10;
            w = h * kWindowWidth / kWindowHeight;
        }
        d.window =
            SDL_CreateWindow("vorrel", SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!d.window) {
            std::fprintf(stderr, "vorrel: cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        d.renderer = CreateWindowRenderer(d.window);
        if (!d.renderer) {
            std::fprintf(stderr, "vorrel: cannot draw in the window: %s\n", SDL_GetError());
            SDL_DestroyWindow(std::exchange(d.window, nullptr));
            return false;
        }
        d.painter = std::make_unique<Painter>(d.renderer, true, d.rasters);
    }
    return SDL_GetRendererOutputSize(d.renderer, &widthPixels, &heightPixels) == 0;
}

void Desktop::OpenSound(Audio& audio) {
    Impl& d = *impl_;
    if (d.speaker) return;
    d.speaker = std::make_unique<Speaker>([&d](const std::string& line) { d.Note(line); });
    d.speaker->Open(audio);
}

UrlOpener& Desktop::Urls() {
    return impl_->browser;
}

int Desktop::Run(Engine& engine, RunControl& control) {
    if (!impl_->window) {
        std::fprintf(stderr, "vorrel: no window to run in\n");
        return 1;
    }
    if (!Begin(engine, control)) return 0;
    for (;;) {
        switch (Step(engine, control)) {
            case Turn::Over:
                return 0;
            case Turn::Paused:
                SDL_WaitEventTimeout(nullptr, kPausedWakeMs);
                break;
            case Turn::Ran:
                impl_->WaitForNextFrame();
                break;
        }
    }
}

bool Desktop::Begin(Engine& engine, RunControl& control) {
    Impl& d = *impl_;
    d.engine = &engine;
    for (const std::string& line : std::exchange(d.notes, {})) engine.GetWorld().WriteLog(line);
    d.SyncScreenSize(engine);
    if (!control.AfterFrame("", 0)) {
        d.End(engine);
        return false;
    }
    d.clock = FrameClock();
    d.last = SDL_GetPerformanceCounter();
    return true;
}

Desktop::Turn Desktop::Step(Engine& engine, RunControl& control) {
    Impl& d = *impl_;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!d.Handle(engine, event)) return Turn::Over;
    if (d.Paused()) {
        d.Silence(true);
        if (d.Visible() && std::exchange(d.redraw, false)) d.Present(engine);
        return Turn::Paused;
    }
    d.Silence(false);
    if (std::exchange(d.away, false)) {
        d.last = SDL_GetPerformanceCounter();
        d.clock.Resume();
    }
    d.SyncScreenSize(engine);
    const Uint64 now = SDL_GetPerformanceCounter();
    const int due = d.clock.Advance(Seconds(now - d.last));
    for (int i = 0; i < due; ++i) {
        const std::string before = engine.GetWorld().SceneName();
        const size_t loads = engine.GetWorld().SceneLoads();
        engine.RunFrame(control.InputFor(engine.GetWorld().Frame() + 1, std::exchange(d.pending, {})));
        if (!control.AfterFrame(before, loads)) {
            d.End(engine);
            return Turn::Over;
        }
    }
    d.last = now;
    // At most one present per frame run: nothing else changes what the window shows.
    if (std::exchange(d.redraw, false) || due > 0) d.Present(engine);
    return Turn::Ran;
}

bool Desktop::CaptureWindow(Engine& engine, const std::string& path) {
    Impl& d = *impl_;
    if (!d.window) return false;
    d.painter->Draw(engine);
    const bool saved = SavePng(d.renderer, path);
    d.painter->Present();
    return saved;
}

bool Desktop::Warm(Engine& engine) {
    impl_->SyncScreenSize(engine);
    return impl_->painter->Ready(engine);
}

bool Desktop::Waiting() const {
    return impl_->painter && impl_->painter->Waiting();
}

void Desktop::FontArrived() {
    if (impl_->painter) impl_->painter->FontArrived();
}

bool Screenshot(Engine& engine, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, engine.GetScreen().WholeWidth(), engine.GetScreen().height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool saved = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            Painter painter(renderer, surface);
            painter.Draw(engine);
            saved = SavePng(renderer, path);
        }
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return saved;
}

std::string PrefPath(std::string& why) {
    char* path = SDL_GetPrefPath("vorrel", "vorrel");
    const std::string out = path ? path : "";
    if (!path) why = SDL_GetError();
    SDL_free(path);
    return out;
}

}  // namespace engine::sdl
