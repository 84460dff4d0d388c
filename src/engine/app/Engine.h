#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Devices.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Random.h"

namespace engine {

class FrameRunner;
class HttpClient;
class PhysicsWorld;
class PictureDecoder;
class Registry;
class TracedStore;
class UiRouter;
namespace sdk {
class AdNetwork;
class Analytics;
class TracedAnalytics;
}  // namespace sdk

// The engine: the scene world, the parts that run in its frame (physics, the routing of presses,
// downloaded pictures), and the devices the platform handed in.
class Engine {
  public:
    Engine(Registry& registry, Devices devices, Content content);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& GetWorld() { return world_; }
    const World& GetWorld() const { return world_; }

    // --- the run
    void AddLoadHook(std::function<void(Engine&)> hook) { loadHooks_.push_back(std::move(hook)); }
    // Runs the load hooks, then loads the first scene at once; false if it is unknown or malformed.
    bool Boot(const std::string& firstScene);
    void RunFrame(const FrameInput& input);

    // --- the parts
    PhysicsWorld& Physics() { return *physics_; }
    UiRouter& Ui() { return *ui_; }
    // Downloaded pictures, decoded off the main thread.
    PictureDecoder& Pictures() { return *pictures_; }
    Random& GetRandom() { return random_; }
    const Input& GetInput() const { return input_; }
    // The key was taken (by an advert over the game): nothing else sees it in this frame.
    void ConsumeKey(KeyCode key) { input_.Consume(key); }

    // --- the devices
    // Every write shows in the trace.
    Store& GetStore();
    Log& GetLog() { return *log_; }
    engine::Audio& Audio() { return *devices_.audio; }
    // The platform's downloads (none given: every request fails).
    HttpClient& Http() { return *http_; }
    Platform GetPlatform() const { return devices_.platform; }
    const Screen& GetScreen() const { return devices_.screen; }
    void SetScreenSize(int width, int height);
    // A window of that size: the game takes the widest portrait area of it (kWidestShape), centred.
    void SetWindowSize(int width, int height);
    void SetSidePictures(std::string name, std::string farName) {
        devices_.screen.sidePicture = std::move(name);
        devices_.screen.sideFarPicture = std::move(farName);
    }
    // The platform's own safe area of the window, in pixels (none: that of a device of its shape).
    void SetSafeArea(std::optional<Insets> pixels);
    const std::string& SoundDir() const { return content_.soundDir; }
    // Opens http and https pages outside the game; anything else is refused with a log line.
    void OpenUrl(const std::string& url);
    // The advertising and analytics services are built by whoever assembles the game, once the
    // engine exists, and must outlive it.
    void UseAdNetwork(sdk::AdNetwork& ads) { ads_ = &ads; }
    void UseAnalytics(sdk::Analytics& analytics);
    sdk::AdNetwork& Ads() { return *ads_; }
    // Events logged here are traced too.
    sdk::Analytics& GetAnalytics();

  private:
    Devices devices_;
    Content content_;
    Log ownLog_;
    Log* log_;
    World world_;
    Input input_;
    Random random_;
    std::unique_ptr<HttpClient> noDownloads_;
    HttpClient* http_;
    std::unique_ptr<TracedStore> store_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiRouter> ui_;
    std::unique_ptr<PictureDecoder> pictures_;
    std::unique_ptr<FrameRunner> frames_;
    std::vector<std::function<void(Engine&)>> loadHooks_;
    sdk::AdNetwork* ads_ = nullptr;
    std::unique_ptr<sdk::TracedAnalytics> analytics_;
};

}  // namespace engine
