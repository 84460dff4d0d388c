#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Trace.h"

namespace engine {

class Engine;
class Registry;
class Scene;
class SceneFiles;
class Scheduler;
template <class Entry>
class SceneIndex;

// Parts that keep lists of their own about a scene's objects (the physics world, the presses
// waiting for their buttons) hear when those objects go.
class WorldObserver {
  public:
    virtual ~WorldObserver() = default;
    // The current scene is about to be replaced by the next one.
    virtual void SceneUnloading() {}
    // The object is being removed (its components have heard OnRemoved).
    virtual void ObjectRemoving(const Object&) {}
};

// The scene world: the current scene and the persistent objects, loading scenes and prefabs,
// creating and removing objects, the timed calls and routines they own, and game time (the frame,
// pause, quit). It also keeps the run's services: one object of each type, found by its type.
class World {
  public:
    // `owner` is the engine the world belongs to, handed to components that ask for it.
    World(Engine* owner, Registry& registry, Log& log, std::string assetDir);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& Owner() const { return *owner_; }
    Registry& GetRegistry() { return registry_; }
    const Registry& GetRegistry() const { return registry_; }
    Log& GetLog() { return log_; }
    void WriteLog(std::string_view line) { log_.Write(line); }
    Trace& GetTrace() { return trace_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    SceneFiles& Files() { return *files_; }
    void AddObserver(WorldObserver& observer) { observers_.push_back(&observer); }

    // --- scenes
    // Loads a scene at once; false if it is unknown or malformed.
    bool LoadNow(const std::string& name);
    // Asks for a scene change at the next frame; an unknown name is logged and ignored.
    void LoadScene(const std::string& name);
    const std::string& SceneName() const;
    // The scene shown before this one ("" for the first).
    const std::string& PreviousSceneName() const { return previousScene_; }
    size_t SceneLoads() const { return sceneLoads_; }
    Scene& CurrentScene() { return *scene_; }
    Scene& PersistentScene() { return *persistent_; }
    // The persistent objects, then the current scene: the order of the frame's steps.
    std::array<Scene*, 2> Scenes() { return {persistent_.get(), scene_.get()}; }
    // Every object goes, the persistent ones too, with every timed call and routine: the run is over.
    void UnloadAll();

    // --- objects
    Object* Find(const std::string& name) const;
    // Whether a part looked for by name must be there.
    enum class Lookup {
        Required,  // its absence is a fault of the scene: one log line says what is missing
        Optional,  // a screen may well have none
    };
    // The component T of the object of that name; null when there is no such object or it has no T.
    template <class T>
    T* Find(const std::string& name, Lookup lookup = Lookup::Required) {
        Object* object = Find(name);
        T* found = object ? object->Get<T>() : nullptr;
        if (!found && lookup == Lookup::Required) ReportMissing(name, typeid(T), object != nullptr);
        return found;
    }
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
    // Every behaviour hears that the window or screen changed size.
    void NotifyScreenResized();
    // Every behaviour hears that the player was called away (Behaviour::OnInterrupted).
    void NotifyInterrupted();

    // --- game time
    long long Frame() const { return frame_; }
    // A paused game keeps taking input, presses its buttons and runs the behaviours that run while
    // paused, but its time stands still: no physics, no other per-frame steps, no animation, and
    // every timed call and routine wait is pushed back by each paused frame.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    void Quit();
    bool QuitRequested() const { return quit_; }

    // Some object's activity, parent or components changed: what is active, and what has steps
    // not started yet, is asked again.
    void HierarchyChanged() { ++hierarchyShape_; }
    unsigned long long HierarchyShape() const { return hierarchyShape_; }
    const unsigned long long* HierarchyShapeAt() const { return &hierarchyShape_; }

    // --- the frame's steps that belong to the world (the frame runner calls them in order)
    void BeginFrame();
    // Step 2: the scene change asked for in the previous frame.
    void ChangeScene();
    // Step 3: the set-up step of every active object that has not started.
    void StartPending();
    // Step 6: the per-frame step of every active behaviour of the scene.
    void UpdateScene(Scene& scene);
    // Step 7: due timed calls and routines.
    void RunTimedCalls();
    // Step 8: the objects destroyed in this frame go.
    void SweepDestroyed();

    // --- services: one object of each type, found through the world that runs it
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
    // Provides a service the world keeps until it ends.
    template <class T>
    T& Keep(std::unique_ptr<T> service) {
        T& kept = *service;
        kept_.push_back(std::shared_ptr<void>(std::move(service)));
        Provide(kept);
        return kept;
    }

  private:
    void AwakeObject(Object& object);
    void DestroyNow(Object& object);
    void Created(const std::vector<Object*>& objects);
    void ReportMissing(const std::string& name, const std::type_info& type, bool objectFound);

    Engine* owner_;
    Registry& registry_;
    Log& log_;
    Trace trace_;
    std::unique_ptr<SceneFiles> files_;
    // Before the scenes: their objects' services withdraw themselves as the scenes go.
    std::map<std::type_index, void*> provided_;
    std::vector<std::shared_ptr<void>> kept_;
    std::vector<WorldObserver*> observers_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneIndex<Object*>> updated_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingScene_;
    std::string previousScene_;
    std::vector<Object*> pendingDestroy_;
    // Removed whole copies of prefabs, by prefab file, for its next Instantiate to make anew: an
    // arrow a launch, without its dozen objects and components made on the heap again.
    std::map<const void*, std::vector<std::vector<std::unique_ptr<Object>>>> spares_;
    struct Sparing {
        const void* prefab;
        Object* root;
        std::vector<std::unique_ptr<Object>> objects;
    };
    std::vector<Sparing> sparing_;                               // this sweep's
    std::vector<std::vector<std::unique_ptr<Object>>> emptied_;  // lists made anew, their room kept
    std::deque<BuildRoom> rooms_;                                // by depth of Instantiate within Instantiate
    std::map<const void*, PrefabPlan> plans_;                    // of the prefabs whose copies are kept
    const PrefabPlan& PlanFor(const void* prefab);
    std::size_t instantiating_ = 0;
    std::size_t swept_ = 0;          // of those, the ones already taken in this frame's sweep
    std::vector<Object*> removing_;  // the family being removed
    long long frame_ = 0;
    unsigned long long hierarchyShape_ = 1;
    unsigned long long startedAsOf_ = 0;  // every active object's steps had started then
    bool paused_ = false;
    size_t sceneLoads_ = 0;
    bool quit_ = false;
};

}  // namespace engine
