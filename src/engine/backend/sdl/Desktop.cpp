#include "engine/backend/sdl/Desktop.h"

#include <SDL.h>

#include "engine/app/Runner.h"
#include "engine/backend/headless/SilentAudio.h"
#include "engine/core/Engine.h"

namespace engine::sdl {

namespace {

class SystemBrowser : public UrlOpener {
public:
    void Open(const std::string& url) override { SDL_OpenURL(url.c_str()); }
};

}  // namespace

struct Desktop::Impl {
    SilentAudio silent;
    SystemBrowser browser;
};

Desktop::Desktop() : impl_(std::make_unique<Impl>()) {}
Desktop::~Desktop() = default;

bool Desktop::OpenWindow(int& widthPixels, int& heightPixels) {
    widthPixels = 450;
    heightPixels = 914;
    return true;
}

AudioDevice& Desktop::Audio() { return impl_->silent; }
UrlOpener& Desktop::Urls() { return impl_->browser; }

int Desktop::Run(Engine& engine, RunControl& control) {
    if (!control.AfterFrame("", 0)) return 0;
    for (;;) {
        const std::string before = engine.SceneName();
        const size_t loads = engine.SceneLoads();
        engine.RunFrame(control.InputFor(engine.Frame() + 1, {}));
        if (!control.AfterFrame(before, loads)) return 0;
    }
}

bool Screenshot(Engine&, const std::string&) { return false; }

std::string PrefPath() {
    char* path = SDL_GetPrefPath("vorrel", "vorrel");
    std::string out = path ? path : "./";
    SDL_free(path);
    return out;
}

}  // namespace engine::sdl
