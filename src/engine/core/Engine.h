#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Platform.h"
#include "engine/io/Random.h"
#include "engine/io/Store.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/FileAnalytics.h"
#include "engine/sdk/HouseAds.h"

namespace engine {

class PhysicsWorld;
class Scheduler;

// What the platform hands the engine. Every pointer must outlive the engine.
struct Services {
    Store* store = nullptr;
    Log* log = nullptr;  // the engine keeps its own when none is given
    AudioDevice* audio = nullptr;
    HttpClient* http = nullptr;
    UrlOpener* urls = nullptr;
    Platform platform = Platform::Desktop;
    int screenWidth = 640;  // pixels
    int screenHeight = 1300;
    uint64_t seed = 1;
    std::string assetDir = VORREL_ASSET_DIR;
    std::string soundDir = VORREL_SOUND_DIR;  // the clips made at build time
    sdk::AdNetwork* ads = nullptr;            // the engine keeps its own house adverts when none is given
    sdk::HouseLoad houseLoad = sdk::HouseLoad::Load;  // how those house adverts load (--ads)
    sdk::Analytics* analytics = nullptr;              // the engine keeps its own when none is given
    std::string analyticsPath;  // where its events go, one JSON line each ("": traced only)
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
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    // --- services
    Registry& GetRegistry() { return registry_; }
    Store& GetStore();
    Log& GetLog() { return *log_; }
    void WriteLog(std::string_view line) { log_->Write(line); }
    Trace& GetTrace() { return trace_; }
    const Input& GetInput() const { return input_; }
    HttpClient& Http() { return *services_.http; }
    sdk::AdNetwork& Ads() { return *ads_; }
    // Events logged here are traced too.
    sdk::Analytics& GetAnalytics() { return *analytics_; }
    Random& GetRandom() { return random_; }
    AudioDevice& Audio() { return *services_.audio; }
    Platform GetPlatform() const { return services_.platform; }
    int ScreenWidth() const { return services_.screenWidth; }
    int ScreenHeight() const { return services_.screenHeight; }
    void SetScreenSize(int width, int height);
    const std::string& AssetDir() const { return services_.assetDir; }
    const std::string& SoundDir() const { return services_.soundDir; }
    // Opens http and https pages outside the game; anything else is refused with a log line.
    void OpenUrl(const std::string& url);
    void Quit();
    bool QuitRequested() const { return quit_; }
    PhysicsWorld& Physics() { return *physics_; }
    Scheduler& GetScheduler() { return *scheduler_; }

  private:
    class TracedStore;
    bool LoadNow(const std::string& name);
    std::string SceneFilePath(const std::string& name) const;
    bool ReadJson(const std::string& path, nlohmann::json& out);
    const nlohmann::json* Prefab(const std::string& name);
    void AwakeObject(Object& object);
    void StartPending();
    void UpdateAll();
    void RoutePresses(const FrameInput& input);
    void RunButtonPresses();
    void SweepDestroyed();
    void DestroyNow(Object& object);

    Registry& registry_;
    Services services_;
    Log ownLog_;
    Log* log_;
    Trace trace_;
    Input input_;
    Random random_;
    std::unique_ptr<TracedStore> store_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::function<void(Engine&)>> loadHooks_;
    std::map<std::string, std::string> sceneAliases_;
    std::map<std::string, nlohmann::json> prefabs_;
    std::string pendingScene_;
    std::vector<Object*> pendingDestroy_;
    std::vector<class UiButton*> pressedButtons_;
    long long frame_ = 0;
    size_t sceneLoads_ = 0;
    int targetFrameRate_ = 60;
    bool quit_ = false;
    std::unique_ptr<sdk::HouseAds> ownAds_;
    sdk::AdNetwork* ads_;
    std::unique_ptr<sdk::FileAnalytics> ownAnalytics_;
    std::unique_ptr<sdk::TracedAnalytics> analytics_;
};

}  // namespace engine
