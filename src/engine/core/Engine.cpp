#include "engine/core/Engine.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"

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
        trace_.Event("store", {{"key", key}, {"value", value}});
    }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }

  private:
    Store& inner_;
    Trace& trace_;
};

namespace {

template <class F>
void ForEachBehaviour(Object& object, F&& f) {
    for (const auto& c : object.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) f(*b);
}

// The object and everything under it, parents first.
std::vector<Object*> Family(Object& root) {
    std::vector<Object*> family{&root};
    for (size_t i = 0; i < family.size(); ++i)
        for (Object* c : family[i]->Children()) family.push_back(c);
    return family;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

Engine::Engine(Registry& registry, Services services)
    : registry_(registry),
      services_(std::move(services)),
      log_(services_.log ? services_.log : &ownLog_),
      random_(services_.seed),
      store_(std::make_unique<TracedStore>(*services_.store, trace_)),
      scheduler_(std::make_unique<Scheduler>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      scene_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    if (!services_.ads) ownAds_ = std::make_unique<sdk::HouseAds>(*this, services_.houseLoad);
    ads_ = services_.ads ? services_.ads : ownAds_.get();
    if (!services_.analytics)
        ownAnalytics_ = std::make_unique<sdk::FileAnalytics>(services_.analyticsPath, *log_);
    analytics_ = std::make_unique<sdk::TracedAnalytics>(
        services_.analytics ? *services_.analytics : *ownAnalytics_, trace_);
    log_->AddSink([this](std::string_view line) { trace_.Event("log", {{"text", std::string(line)}}); });
}

Engine::~Engine() {
    physics_->Clear();
    scheduler_->Clear();
}

Store& Engine::GetStore() {
    return *store_;
}

void Engine::AddSceneAlias(const std::string& sceneName, const std::string& fileName) {
    sceneAliases_[sceneName] = fileName;
}

bool Engine::Boot(const std::string& firstScene) {
    SetCurrentFrame(frame_);
    trace_.SetFrame(frame_);
    for (auto& hook : loadHooks_) hook(*this);
    return SceneExists(firstScene) && LoadNow(firstScene);
}

std::string Engine::SceneFilePath(const std::string& name) const {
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
    pendingScene_ = name;
}

bool Engine::ReadJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) {
        WriteLog("Cannot read " + path);
        return false;
    }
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
    std::erase_if(pendingDestroy_, [&](Object* o) { return &o->GetScene() == scene_.get(); });
    pressedButtons_.clear();
    scene_ = std::move(next);
    ++sceneLoads_;
    trace_.Event("scene", {{"name", name}});
    for (Object* o : created)
        for (const auto& c : o->Components()) c->OnCreated();
    for (Object* o : created) AwakeObject(*o);
    return true;
}

void Engine::AwakeObject(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    ForEachBehaviour(object, [](Behaviour& b) {
        if (b.awoken_) return;
        b.awoken_ = true;
        b.Awake();
    });
}

void Engine::Awaken(Object& root) {
    for (Object* o : Family(root)) AwakeObject(*o);
}

Object* Engine::Find(const std::string& name) const {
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
    pendingDestroy_.push_back(object);
}

void Engine::DestroyNow(Object& root) {
    if (root.IsDestroyed()) return;
    const auto family = Family(root);
    for (Object* o : family)
        for (const auto& c : o->Components()) c->OnRemoved();
    for (Object* o : family) {
        scheduler_->Forget(o);
        std::erase_if(pressedButtons_, [o](UiButton* b) { return &b->GetObject() == o; });
        o->destroyed_ = true;
    }
    root.SetParent(nullptr, false);
}

void Engine::SweepDestroyed() {
    // Destroying may destroy more (a trigger exit reacting); take them until none is left.
    while (!pendingDestroy_.empty()) {
        Object* o = pendingDestroy_.front();
        pendingDestroy_.erase(pendingDestroy_.begin());
        DestroyNow(*o);
    }
    scene_->Sweep();
    persistent_->Sweep();
}

void Engine::DontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() != persistent_.get()) root->GetScene().MoveTo(*root, *persistent_);
}

void Engine::SetScreenSize(int width, int height) {
    if (width == services_.screenWidth && height == services_.screenHeight) return;
    services_.screenWidth = width;
    services_.screenHeight = height;
    for (Scene* s : {persistent_.get(), scene_.get()})
        for (const auto& o : s->Objects()) ForEachBehaviour(*o, [](Behaviour& b) { b.OnScreenResized(); });
}

void Engine::OpenUrl(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        WriteLog("Refused to open a page that is not http or https: " + url);
        return;
    }
    trace_.Event("url", {{"url", url}});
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
    ++frame_;
    SetCurrentFrame(frame_);
    trace_.SetFrame(frame_);

    // 1. Input, and presses routed to the buttons under them.
    input_.SetFrame(input);
    RoutePresses(input);
    // 2. The scene change asked for in the previous frame.
    if (!pendingScene_.empty()) {
        const std::string name = std::exchange(pendingScene_, {});
        LoadNow(name);
    }
    // 3. Set-up steps.
    StartPending();
    // 4. Physics, and the contacts it found.
    physics_->Step();
    // 5. Button presses.
    RunButtonPresses();
    // 6. Per-frame steps (and the engine's own animation and pressed-state upkeep).
    UpdateAll();
    // 7. Timed calls and routines.
    scheduler_->RunDue(frame_);
    if (services_.http) services_.http->Pump();
    analytics_->Pump();
    // 8. Deferred removal.
    SweepDestroyed();
}

void Engine::RoutePresses(const FrameInput& input) {
    for (const Vec2& p : input.presses) {
        Object* o = ButtonAt(*this, p);
        if (o) pressedButtons_.push_back(o->Get<UiButton>());
    }
    for (const KeyCode key : input.keysDown) {
        const char* shortcut = key == KeyCode::Left    ? "left"
                               : key == KeyCode::Up    ? "up"
                               : key == KeyCode::Right ? "right"
                                                       : nullptr;
        if (!shortcut) continue;
        for (Object* o : UiDrawOrder(*this))
            if (auto* button = o->Get<UiButton>();
                button && button->interactable && button->shortcut == shortcut)
                pressedButtons_.push_back(button);
    }
    for (const std::string& name : input.clicks) {
        Object* o = Find(name);
        UiButton* button = o ? o->Get<UiButton>() : nullptr;
        if (!button || !o->ActiveInHierarchy() || !button->interactable) {
            WriteLog("No active button named \"" + name + "\" to click");
            continue;
        }
        pressedButtons_.push_back(button);
    }
}

void Engine::RunButtonPresses() {
    // Copies: an operation may load a scene request or destroy the button; both are deferred.
    const auto presses = std::exchange(pressedButtons_, {});
    for (UiButton* button : presses) {
        button->pressedFrames = 6;
        const auto bindings = button->onClick;
        for (const auto& binding : bindings) {
            Object* target = Find(binding.object);
            Component* component = nullptr;
            if (target)
                for (const auto& c : target->Components())
                    if (c->ClassName() == binding.className) component = c.get();
            const Registry::Operation* op = registry_.FindOperation(binding.className, binding.method);
            if (!component || !op) {
                WriteLog("Button \"" + button->GetObject().Name() + "\": no " + binding.className +
                         "::" + binding.method + " on \"" + binding.object + "\"");
                continue;
            }
            (*op)(*component, binding.argument);
        }
    }
}

void Engine::StartPending() {
    for (Scene* s : {persistent_.get(), scene_.get()}) {
        const auto& objects = s->Objects();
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
        for (size_t i = 0; i < count && i < objects.size(); ++i) {
            Object& o = *objects[i];
            if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
            ForEachBehaviour(o, [](Behaviour& b) {
                if (b.started_) b.Update();
            });
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            Object& o = *objects[i];
            if (!o.ActiveInHierarchy()) continue;
            if (auto* animator = o.Get<Animator>()) animator->Tick();
            if (auto* button = o.Get<UiButton>(); button && button->pressedFrames > 0)
                --button->pressedFrames;
        }
    }
}

}  // namespace engine
