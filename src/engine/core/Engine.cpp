/*
 * Runs the game: it loads scenes and prefabs from JSON, creates and removes objects, and drives
 * them frame by frame. RunFrame fixes the order of a frame, from input to removal. Scene changes
 * and removals asked for by game code are only noted, then carried out at their own step, so that
 * objects do not vanish under the code running on them. Two scenes are kept: the current one,
 * replaced by each load, and a persistent one that outlives loads.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Printable.h"
#include "engine/io/Url.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/UiRouter.h"

namespace engine {

// Every write of a stored value shows in the trace.
class Engine::TracedStore : public Store {
  public:
    TracedStore(Store& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override {
        return inner_.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override {
        inner_.SetInt(key, value);
        // Recorded after the write and even when the value is unchanged; reads leave no event.
        trace_.Event("store", {{"key", key}, {"value", value}});
    }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }

  private:
    Store& inner_;
    Trace& trace_;
};

namespace {

// The behaviours there now, by index: a step may attach more to the object.
template <class F>
void ForEachBehaviour(Object& object, F&& f) {
    const auto& behaviours = object.Behaviours();
    // The count is taken once, so behaviours attached by a step are left for a later pass, and
    // indexing still works if the list grows.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) f(*behaviours[i]);
}

// The object and everything under it, parents first.
std::vector<Object*> Family(Object& root) {
    std::vector<Object*> family{&root};
    // The list grows while it is walked, so its size is read anew on each turn. A root A with
    // children B and C, and D under B, gives A, B, C, D.
    for (size_t i = 0; i < family.size(); ++i)
        for (Object* c : family[i]->Children()) family.push_back(c);
    return family;
}

}  // namespace

Engine::Engine(Registry& registry, Services services)
    : registry_(registry),
      services_(std::move(services)),
      log_(services_.log ? services_.log : &ownLog_),
      random_(services_.seed),
      store_(std::make_unique<TracedStore>(*services_.store, trace_)),
      scheduler_(std::make_unique<Scheduler>()),
      physics_(std::make_unique<PhysicsWorld>()),
      ui_(std::make_unique<UiRouter>(*this, services_.shortcuts)),
      pictures_(std::make_unique<PictureDecoder>()),
      scene_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    log_->AddSink([this](std::string_view line) { trace_.Event("log", {{"text", std::string(line)}}); });
}

Engine::~Engine() {
    // Emptied here, while the scenes and their objects still exist; members are destroyed only
    // after this body.
    physics_->Clear();
    scheduler_->Clear();
}

void Engine::UseAnalytics(sdk::Analytics& analytics) {
    analytics_ = std::make_unique<sdk::TracedAnalytics>(analytics, trace_);
}

Store& Engine::GetStore() {
    return *store_;
}

void Engine::AddSceneAlias(const std::string& sceneName, const std::string& fileName) {
    sceneAliases_[sceneName] = fileName;
}

bool Engine::Boot(const std::string& firstScene) {
    // Frame number and trace are set before the load hooks run, and the hooks before the first
    // scene's objects exist.
    scheduler_->BeginFrame(frame_);
    trace_.SetFrame(frame_);
    for (auto& hook : loadHooks_) hook(*this);
    return SceneExists(firstScene) && LoadNow(firstScene);
}

std::string Engine::SceneFilePath(const std::string& name) const {
    // The alias is resolved before the check, so its file name must pass too: "Level_2" becomes
    // "/scenes/Level_2.json" under the asset folder, while "../x" gives an empty path, which
    // SceneExists takes as no scene.
    const auto alias = sceneAliases_.find(name);
    const std::string& file = alias == sceneAliases_.end() ? name : alias->second;
    // Scene names are plain identifiers; anything else cannot name a file of ours.
    if (file.empty() ||
        !std::all_of(file.begin(), file.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
        return {};
    return services_.assetDir + "/scenes/" + file + ".json";
}

bool Engine::SceneExists(const std::string& name) const {
    const std::string path = SceneFilePath(name);
    return !path.empty() && std::ifstream(path).good();
}

void Engine::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        WriteLog("Unknown scene \"" + name + "\": staying on \"" + SceneName() + "\"");
        return;
    }
    // Only noted: RunFrame loads it at step 2 of the next frame. A later call before then replaces
    // the name.
    pendingScene_ = name;
}

bool Engine::ReadJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) {
        WriteLog("Cannot read " + path);
        return false;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        WriteLog("Malformed JSON in " + path);
        return false;
    }
    return true;
}

bool Engine::LoadNow(const std::string& name) {
    nlohmann::json file;
    if (!ReadJson(SceneFilePath(name), file)) return false;
    // The new scene is built beside the old one, so a malformed file returns false with the
    // current scene still in place.
    auto next = std::make_unique<Scene>(*this, name);
    std::vector<Object*> created;
    try {
        created = BuildObjects(*this, *next, file.value("objects", nlohmann::json::array()));
    } catch (const nlohmann::json::exception& e) {
        WriteLog("Scene \"" + name + "\" is malformed: " + e.what());
        return false;
    }
    // The old scene goes with all its timed calls and routines; persistent objects stay.
    physics_->Clear();
    for (const auto& o : scene_->Objects()) scheduler_->Forget(o.get());
    // The queue holds plain pointers, and the old scene's would dangle once scene_ is replaced
    // below. Persistent objects stay queued.
    std::erase_if(pendingDestroy_, [&](Object* o) { return &o->GetScene() == scene_.get(); });
    ui_->Clear();
    previousScene_ = scene_->Name();
    scene_ = std::move(next);
    ++sceneLoads_;
    trace_.Event("scene", {{"name", name}});
    // Every component gets OnCreated before the first Awake. scene_ is already the new scene, so
    // Find in an Awake searches the new objects.
    for (Object* o : created)
        for (const auto& c : o->Components()) c->OnCreated();
    for (Object* o : created) AwakeObject(*o);
    return true;
}

void Engine::AwakeObject(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    ForEachBehaviour(object, [](Behaviour& b) {
        if (b.awoken_) return;
        // Set before the call, so that an Awake which leads back here does not run twice. Objects
        // inactive now are left unmarked, and StartPending awakens them once they are active.
        b.awoken_ = true;
        b.Awake();
    });
}

void Engine::Awaken(Object& root) {
    for (Object* o : Family(root)) AwakeObject(*o);
}

Object* Engine::Find(const std::string& name) const {
    // The current scene wins when both scenes have an object of that name.
    if (Object* o = scene_->Find(name)) return o;
    return persistent_->Find(name);
}

Object* Engine::FindWithTag(const std::string& tag) const {
    if (Object* o = scene_->FindWithTag(tag)) return o;
    return persistent_->FindWithTag(tag);
}

Object* Engine::CreateObject(const std::string& name) {
    return scene_->Create(name);
}

const nlohmann::json* Engine::Prefab(const std::string& name) {
    if (const auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
    // Only a file that was read is cached; after a failure the next request tries the disk again.
    nlohmann::json file;
    if (!plain || !ReadJson(services_.assetDir + "/prefabs/" + name + ".json", file)) return nullptr;
    return &(prefabs_[name] = std::move(file));
}

Object* Engine::Instantiate(const std::string& prefab, Vec3 position, float degrees) {
    const nlohmann::json* file = Prefab(prefab);
    if (!file) {
        WriteLog("Unknown prefab \"" + prefab + "\"");
        return nullptr;
    }
    std::vector<Object*> created;
    try {
        created = BuildObjects(*this, *scene_, file->value("objects", nlohmann::json::array()));
    } catch (const nlohmann::json::exception& e) {
        WriteLog("Prefab \"" + prefab + "\" is malformed: " + e.what());
        return nullptr;
    }
    if (created.empty()) return nullptr;
    // The first object built is taken as the root; it alone gets the position and angle, before
    // OnCreated and Awake run, so both see the final place.
    Object* root = created.front();
    root->SetLocalPosition(position);
    root->SetLocalRotation(degrees);
    // The event's fields are built only when someone reads the trace: no heap work in ordinary play.
    if (trace_.Enabled())
        trace_.Event("spawn",
                     {{"object", root->Name()}, {"x", position.x}, {"y", position.y}, {"angle", degrees}});
    for (Object* o : created)
        for (const auto& c : o->Components()) c->OnCreated();
    for (Object* o : created) AwakeObject(*o);
    return root;
}

void Engine::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) != pendingDestroy_.end()) return;
    if (trace_.Enabled()) trace_.Event("destroy", {{"object", object->Name()}});
    // The object stays in its scene and usable until SweepDestroyed at the end of the frame. Null,
    // repeated and already destroyed objects were turned away above.
    pendingDestroy_.push_back(object);
}

void Engine::DestroyNow(Object& root) {
    if (root.IsDestroyed()) return;
    const auto family = Family(root);
    // The whole family hears OnRemoved before the first member is forgotten or marked, so a hook
    // still finds its relatives intact.
    for (Object* o : family)
        for (const auto& c : o->Components()) c->OnRemoved();
    for (Object* o : family) {
        scheduler_->Forget(o);
        ui_->Forget(*o);
        o->destroyed_ = true;
    }
    root.SetParent(nullptr, false);
}

void Engine::SweepDestroyed() {
    // Destroying may destroy more (a trigger exit reacting); take them until none is left.
    while (!pendingDestroy_.empty()) {
        Object* o = pendingDestroy_.front();
        // Taken out before DestroyNow, whose hooks may add to the queue. An object queued again by
        // its own hook, or a child already gone with its parent, is skipped there by its destroyed
        // mark.
        pendingDestroy_.erase(pendingDestroy_.begin());
        DestroyNow(*o);
    }
    // Swept only when the queue is empty, since entries may still point at objects marked earlier
    // in the loop.
    scene_->Sweep();
    persistent_->Sweep();
}

void Engine::DontDestroyOnLoad(Object& object) {
    // The whole tree moves, because a parent left behind would go with its scene.
    Object* root = &object;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() != persistent_.get()) root->GetScene().MoveTo(*root, *persistent_);
}

void Engine::SetScreenSize(int width, int height) {
    if (width == services_.screenWidth && height == services_.screenHeight) return;
    // Stored before the behaviours are told, so that they can read the new size. Inactive objects
    // are told as well.
    services_.screenWidth = width;
    services_.screenHeight = height;
    for (Scene* s : {persistent_.get(), scene_.get()})
        for (const auto& o : s->Objects()) ForEachBehaviour(*o, [](Behaviour& b) { b.OnScreenResized(); });
}

void Engine::SetWindowSize(int width, int height) {
    // Kept apart from the screen's width: if only the window's width changes and the game area
    // stays the same, OnScreenResized is not called.
    services_.windowWidth = width;
    SetScreenSize(GameAreaWidth(width, height), height);
}

void Engine::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        WriteLog("Refused to open a page that is not http or https: " + Quoted(url));
        return;
    }
    trace_.Event("url", {{"url", url}});
    // Without an opener the request still shows in the trace and nothing opens.
    if (services_.urls) services_.urls->Open(url);
}

void Engine::Quit() {
    if (quit_) return;
    quit_ = true;
    trace_.Event("quit");
}

void AudioSource::PlayOneShot(const std::string& clip) {
    Engine& engine = GetEngine();
    if (engine.GetTrace().Enabled()) engine.GetTrace().Event("sound", {{"clip", clip}, {"volume", volume}});
    engine.Audio().Play(clip, volume);
}

// --- the frame -------------------------------------------------------------------------------

void Engine::RunFrame(const FrameInput& input) {
    // Advanced before everything else, so that input, physics and timed calls of one frame all see
    // the same number.
    ++frame_;
    scheduler_->BeginFrame(frame_);
    trace_.SetFrame(frame_);

    // 1. Input, and presses routed to the buttons under them.
    input_.SetFrame(input);
    ui_->Route(input);
    // 2. The scene change asked for in the previous frame.
    if (!pendingScene_.empty()) {
        // The name is cleared before loading, so a LoadScene called from an Awake of the new scene
        // is kept for the next frame.
        const std::string name = std::exchange(pendingScene_, {});
        LoadNow(name);
    }
    // 3. Set-up steps.
    StartPending();
    // 4. Physics, and the contacts it found.
    if (!paused_) physics_->Step();
    // 5. Button presses.
    ui_->RunPresses();
    // 6. Per-frame steps (and the widgets' animation and pressed-state upkeep).
    UpdateAll();
    // 7. Timed calls and routines.
    if (paused_) scheduler_->Postpone(1);
    // Called on paused frames too, so the postponement has to come first to count for this frame.
    scheduler_->RunDue(frame_);
    // Web answers and decoded pictures are pumped before the removal step, so objects their
    // callbacks destroy still go in this frame.
    if (services_.http) services_.http->Pump();
    pictures_->Pump();
    if (analytics_) analytics_->Pump();
    // 8. Deferred removal.
    SweepDestroyed();
}

void Engine::StartPending() {
    for (Scene* s : {persistent_.get(), scene_.get()}) {
        const auto& objects = s->Objects();
        // The size is read on each turn, so objects a Start adds to this scene are started in the
        // same pass. Persistent objects come first.
        for (size_t i = 0; i < objects.size(); ++i) {
            Object& o = *objects[i];
            if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
            AwakeObject(o);
            ForEachBehaviour(o, [](Behaviour& b) {
                if (b.started_) return;
                b.started_ = true;
                b.Start();
            });
        }
    }
}

void Engine::UpdateAll() {
    for (Scene* s : {persistent_.get(), scene_.get()}) {
        const auto& objects = s->Objects();
        const size_t count = objects.size();
        // The first bound leaves objects created during Update for the next frame; the second
        // guards against a list that shrank, as when DontDestroyOnLoad moves a tree out of this
        // scene.
        for (size_t i = 0; i < count && i < objects.size(); ++i) {
            Object& o = *objects[i];
            if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
            ForEachBehaviour(o, [this](Behaviour& b) {
                // Something attached or activated after StartPending is not started yet, so it
                // gets no Update before its Start in the next frame.
                if (b.started_ && (!paused_ || b.RunsWhilePaused())) b.Update();
            });
        }
        ui_->Upkeep(*s, !paused_);
    }
}

}  // namespace engine
