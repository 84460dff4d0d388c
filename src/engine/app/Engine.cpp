/*
 * Assembles the engine's parts around one World and hands each frame to the FrameRunner. Missing
 * optional devices are replaced or skipped, while the store and the analytics are wrapped so that
 * writes and events reach the world's trace. The expected order is to construct, attach services
 * and load hooks, Boot, then call RunFrame repeatedly. Changes of size and safe area go into the
 * Screen in `devices_` and are then announced through the world.
 */
#include "engine/app/Engine.h"

#include <nlohmann/json.hpp>

#include "engine/app/FrameRunner.h"
#include "engine/app/UiRouter.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneFiles.h"
#include "engine/io/Http.h"
#include "engine/io/NoDownloads.h"
#include "engine/io/PictureDecoder.h"
#include "engine/io/Printable.h"
#include "engine/io/Store.h"
#include "engine/io/Url.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/sdk/Analytics.h"

namespace engine {

// Members are initialised in the order the class declares them, and this list depends on it:
// `log_` must be set before `world_`, `world_` before the store's trace and the router, and the
// router and physics before `frames_`. The store is dereferenced here, so it must be given; log,
// http and audio may be null.
Engine::Engine(Registry& registry, Devices devices, Content content)
    : devices_(std::move(devices)),
      content_(std::move(content)),
      log_(devices_.log ? devices_.log : &ownLog_),
      world_(this, registry, *log_, content_.assetDir),
      random_(content_.seed),
      noDownloads_(devices_.http ? nullptr : std::make_unique<NoDownloads>()),
      http_(devices_.http ? devices_.http : noDownloads_.get()),
      store_(std::make_unique<TracedStore>(*devices_.store, world_.GetTrace())),
      physics_(std::make_unique<PhysicsWorld>()),
      ui_(std::make_unique<UiRouter>(world_, content_.shortcuts)),
      pictures_(std::make_unique<PictureDecoder>()),
      frames_(std::make_unique<FrameRunner>(world_, input_, *ui_, *physics_, devices_.audio)) {
    // Copies every log line into the trace as a "log" event.
    log_->AddSink([this](std::string_view line) {
        world_.GetTrace().Event("log", {{"text", std::string(line)}});
    });
    world_.AddObserver(*physics_);
    world_.AddObserver(*ui_);
    // The parts a component reaches through the world it lives in.
    world_.Provide(*physics_);
    world_.Provide(devices_.screen);
    if (devices_.audio) world_.Provide(*devices_.audio);
    frames_->AddArrivals([this] { http_->Pump(); });
    frames_->AddArrivals([this] { pictures_->Pump(); });
    // Analytics is attached after construction, if at all, so the check is made at each pump.
    frames_->AddArrivals([this] {
        if (analytics_) analytics_->Pump();
    });
}

Engine::~Engine() {
    // Bodies go before the objects that own them, and the objects before the parts they use.
    physics_->Clear();
    world_.UnloadAll();
}

bool Engine::Boot(const std::string& firstScene) {
    // Hooks run even if the scene then turns out to be unknown; in that case LoadNow is not
    // reached and the result is false.
    for (auto& hook : loadHooks_) hook(*this);
    return world_.Files().SceneExists(firstScene) && world_.LoadNow(firstScene);
}

void Engine::RunFrame(const FrameInput& input) {
    frames_->Run(input);
}

Store& Engine::GetStore() {
    return *store_;
}

void Engine::UseAnalytics(sdk::Analytics& analytics) {
    // The wrapper refers to the world's trace, and GetAnalytics dereferences it, so this must be
    // called before the first GetAnalytics.
    analytics_ = std::make_unique<sdk::TracedAnalytics>(analytics, world_.GetTrace());
}

sdk::Analytics& Engine::GetAnalytics() {
    return *analytics_;
}

void Engine::SetScreenSize(int width, int height) {
    Screen& screen = devices_.screen;
    // An unchanged size returns early, so components are not laid out again for nothing.
    if (width == screen.width && height == screen.height) return;
    screen.width = width;
    screen.height = height;
    world_.NotifyScreenResized();
}

void Engine::SetSafeArea(std::optional<Insets> pixels) {
    // Two empty values count as equal, as do two equal sets of insets.
    if (pixels == devices_.screen.safeArea) return;
    devices_.screen.safeArea = pixels;
    world_.NotifyScreenResized();
}

void Engine::SetWindowSize(int width, int height) {
    // Stored first, so that whoever is notified by SetScreenSize already sees the new window
    // width.
    devices_.screen.windowWidth = width;
    SetScreenSize(GameAreaWidth(width, height), height);
}

void Engine::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        world_.WriteLog("Refused to open a page that is not http or https: " + Quoted(url));
        return;
    }
    // Traced before the opener is checked, so the request is recorded even on a platform that
    // cannot open pages.
    world_.GetTrace().Event("url", {{"url", url}});
    if (devices_.urls) devices_.urls->Open(url);
}

}  // namespace engine
