#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/Units.h"
#include "engine/input/Input.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Platform.h"
#include "engine/io/Random.h"
#include "engine/io/Store.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"

namespace engine {

class PhysicsWorld;
class PictureDecoder;
class Scheduler;
class UiRouter;

// Which key presses the UI buttons whose "shortcut" is that name ({KeyCode::Left, "left"}).
using Shortcuts = std::vector<std::pair<KeyCode, std::string>>;

// The widest shape (width over height) the game's screens are laid out for: a 3:4 tablet. A wider
// window shows the game at this shape, centred.
inline constexpr float kWidestShape = 0.75f;
inline int GameAreaWidth(int windowWidth, int windowHeight) {
    return std::min(windowWidth, static_cast<int>(windowHeight * kWidestShape + 0.5f));
}

// What the platform hands the engine. Every pointer must outlive the engine.
struct Services {
    Store* store = nullptr;
    Log* log = nullptr;  // the engine keeps its own when none is given
    AudioDevice* audio = nullptr;
    HttpClient* http = nullptr;
    UrlOpener* urls = nullptr;
    Platform platform = Platform::Desktop;
    int screenWidth = kDesignWidth;  // pixels: the game's area
    int screenHeight = kDesignHeight;
    int windowWidth = 0;  // pixels of the whole window or screenshot; 0 when the game fills it
    // Drawn on the sides of a window wider than the game's area: the one picture against the game,
    // the other repeated beyond it to the window's edges.
    std::string sidePicture;
    std::string sideFarPicture;
    // Pixels of the window kept clear at its edges, as the platform reports them (a browser's safe
    // area); none: those of a store's device of the window's shape.
    std::optional<Insets> safeArea;
    uint64_t seed = 1;
    std::string assetDir;  // scenes/, prefabs/, pictures/ and the rest of what the game ships
    std::string soundDir;  // the sound clips
    Shortcuts shortcuts;   // none: no key presses a button
};

// Runs the game: scenes, the frame, timed calls, routines, physics, and the platform services.
class Engine {
  public:
    Engine(Registry& registry, Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- start-up
    void AddLoadHook(std::function<void(Engine&)> hook) { loadHooks_.push_back(std::move(hook)); }
    // Screens that share one scene file ("Stage7" -> "Stage").
    void AddSceneAlias(const std::string& sceneName, const std::string& fileName);
    // Runs the load hooks, then loads the first scene at once; false if it is unknown or malformed.
    bool Boot(const std::string& firstScene);

    // --- scenes and objects
    // Asks for a scene change at the next frame; an unknown name is logged and ignored.
    void LoadScene(const std::string& name);
    bool SceneExists(const std::string& name) const;
    const std::string& SceneName() const { return scene_->Name(); }
    // The scene shown before this one ("" for the first).
    const std::string& PreviousSceneName() const { return previousScene_; }
    size_t SceneLoads() const { return sceneLoads_; }
    Scene& CurrentScene() { return *scene_; }
    Scene& PersistentScene() { return *persistent_; }
    Object* Find(const std::string& name) const;
    Object* FindWithTag(const std::string& tag) const;
    // A new object in the current scene; Awake of what is attached later runs via Awaken.
    Object* CreateObject(const std::string& name);
    // Copies the prefab assets/prefabs/NAME.json into the scene; Awake runs at once.
    Object* Instantiate(const std::string& prefab, Vec3 position, float degrees);
    // Runs the creation step of every not yet awakened behaviour under (and of) the object.
    void Awaken(Object& root);
    // Removes the object and its children at the end of the frame.
    void Destroy(Object* object);
    // The object (with its children) survives every scene change.
    void DontDestroyOnLoad(Object& object);

    // --- the frame
    void RunFrame(const FrameInput& input);
    long long Frame() const { return frame_; }
    // A paused game keeps taking input, presses its buttons and runs the behaviours that run while
    // paused, but its time stands still: no physics, no other per-frame steps, no animation, and
    // every timed call and routine wait is pushed back by each paused frame.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // --- services
    Registry& GetRegistry() { return registry_; }
    Store& GetStore();
    Log& GetLog() { return *log_; }
    void WriteLog(std::string_view line) { log_->Write(line); }
    Trace& GetTrace() { return trace_; }
    const Input& GetInput() const { return input_; }
    void ConsumeKey(KeyCode key) { input_.Consume(key); }
    bool HasHttp() const { return services_.http != nullptr; }
    HttpClient& Http() { return *services_.http; }
    // The advertising and analytics services are built by whoever assembles the game, once the
    // engine exists, and must outlive it.
    void UseAdNetwork(sdk::AdNetwork& ads) { ads_ = &ads; }
    void UseAnalytics(sdk::Analytics& analytics);
    // Downloaded pictures, decoded off the main thread.
    PictureDecoder& Pictures() { return *pictures_; }
    sdk::AdNetwork& Ads() { return *ads_; }
    // Events logged here are traced too.
    sdk::Analytics& GetAnalytics() { return *analytics_; }
    Random& GetRandom() { return random_; }
    AudioDevice& Audio() { return *services_.audio; }
    Platform GetPlatform() const { return services_.platform; }
    int ScreenWidth() const { return services_.screenWidth; }
    // The whole width drawn to: the game's area centred in it, the sides filled with the side picture.
    int WindowWidth() const { return std::max(services_.windowWidth, services_.screenWidth); }
    const std::string& SidePicture() const { return services_.sidePicture; }
    const std::string& SideFarPicture() const { return services_.sideFarPicture; }
    void SetSidePictures(std::string name, std::string farName) {
        services_.sidePicture = std::move(name);
        services_.sideFarPicture = std::move(farName);
    }
    int ScreenHeight() const { return services_.screenHeight; }
    void SetScreenSize(int width, int height);
    const std::optional<Insets>& SafeArea() const { return services_.safeArea; }
    void SetSafeArea(std::optional<Insets> pixels);
    // A window of that size: the game takes the widest portrait area of it (kWidestShape), centred.
    void SetWindowSize(int width, int height);
    const std::string& AssetDir() const { return services_.assetDir; }
    const std::string& SoundDir() const { return services_.soundDir; }
    // Opens http and https pages outside the game; anything else is refused with a log line.
    void OpenUrl(const std::string& url);
    void Quit();
    bool QuitRequested() const { return quit_; }
    PhysicsWorld& Physics() { return *physics_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    UiRouter& Ui() { return *ui_; }

    // --- the game's own services, one of each type, found through the engine that runs them
    template <class T>
    void Provide(T& service) {
        provided_[std::type_index(typeid(T))] = &service;
    }
    // Only the service provided now is withdrawn.
    template <class T>
    void Withdraw(const T& service) {
        const auto it = provided_.find(std::type_index(typeid(T)));
        if (it != provided_.end() && it->second == &service) provided_.erase(it);
    }
    // Null when none was provided.
    template <class T>
    T* Service() const {
        const auto it = provided_.find(std::type_index(typeid(T)));
        return it == provided_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Provides a service the engine keeps until it ends.
    template <class T>
    T& Keep(std::unique_ptr<T> service) {
        T& kept = *service;
        kept_.push_back(std::shared_ptr<void>(std::move(service)));
        Provide(kept);
        return kept;
    }

  private:
    class TracedStore;
    bool LoadNow(const std::string& name);
    // Tells every behaviour that the screen's shape or its safe area changed.
    void ScreenResized();
    std::string SceneFilePath(const std::string& name) const;
    bool ReadJson(const std::string& path, nlohmann::json& out);
    const nlohmann::json* Prefab(const std::string& name);
    void AwakeObject(Object& object);
    void StartPending();
    void UpdateAll();
    void SweepDestroyed();
    void DestroyNow(Object& object);

    Registry& registry_;
    Services services_;
    Log ownLog_;
    Log* log_;
    Trace trace_;
    Input input_;
    Random random_;
    // Before the scenes: their objects' services withdraw themselves as the scenes go.
    std::map<std::type_index, void*> provided_;
    std::vector<std::shared_ptr<void>> kept_;
    std::unique_ptr<TracedStore> store_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiRouter> ui_;
    std::unique_ptr<PictureDecoder> pictures_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::function<void(Engine&)>> loadHooks_;
    std::map<std::string, std::string> sceneAliases_;
    std::map<std::string, nlohmann::json> prefabs_;
    std::string pendingScene_;
    std::string previousScene_;
    std::vector<Object*> pendingDestroy_;
    long long frame_ = 0;
    bool paused_ = false;
    size_t sceneLoads_ = 0;
    bool quit_ = false;
    sdk::AdNetwork* ads_ = nullptr;
    std::unique_ptr<sdk::TracedAnalytics> analytics_;
};

}  // namespace engine
