#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFiles.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {

// The behaviours there now, by index: a step may attach more to the object.
template <class F>
void ForEachBehaviour(Object& object, F&& f) {
    const auto& behaviours = object.Behaviours();
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) f(*behaviours[i]);
}

// The object and everything under it, parents first.
std::vector<Object*> Family(Object& root) {
    std::vector<Object*> family{&root};
    for (size_t i = 0; i < family.size(); ++i)
        for (Object* c : family[i]->Children()) family.push_back(c);
    return family;
}

// A class's name as its code spells it, without its namespace ("Player").
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace

World::World(Engine* owner, Registry& registry, Log& log, std::string assetDir)
    : owner_(owner),
      registry_(registry),
      log_(log),
      files_(std::make_unique<SceneFiles>(std::move(assetDir), log)),
      scheduler_(std::make_unique<Scheduler>()),
      scene_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

World::~World() {
    UnloadAll();
}

void World::UnloadAll() {
    scheduler_->Clear();
    persistent_.reset();
    scene_.reset();
}

const std::string& World::SceneName() const {
    return scene_->Name();
}

void World::LoadScene(const std::string& name) {
    if (!files_->SceneExists(name)) {
        WriteLog("Unknown scene \"" + name + "\": staying on \"" + SceneName() + "\"");
        return;
    }
    pendingScene_ = name;
}

bool World::LoadNow(const std::string& name) {
    nlohmann::json file;
    if (!files_->ReadScene(name, file)) return false;
    auto next = std::make_unique<Scene>(*this, name);
    std::vector<Object*> created;
    try {
        created = BuildObjects(*this, *next, file.value("objects", nlohmann::json::array()));
    } catch (const nlohmann::json::exception& e) {
        WriteLog("Scene \"" + name + "\" is malformed: " + e.what());
        return false;
    }
    // The old scene goes with all its timed calls and routines; persistent objects stay.
    for (WorldObserver* observer : observers_) observer->SceneUnloading();
    for (const auto& o : scene_->Objects()) scheduler_->Forget(o.get());
    std::erase_if(pendingDestroy_, [&](Object* o) { return &o->GetScene() == scene_.get(); });
    previousScene_ = scene_->Name();
    scene_ = std::move(next);
    ++sceneLoads_;
    trace_.Event("scene", {{"name", name}});
    Created(created);
    return true;
}

void World::Created(const std::vector<Object*>& objects) {
    for (Object* o : objects)
        for (const auto& c : o->Components()) c->OnCreated();
    for (Object* o : objects) AwakeObject(*o);
}

void World::AwakeObject(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    ForEachBehaviour(object, [](Behaviour& b) {
        if (b.awoken_) return;
        b.awoken_ = true;
        b.Awake();
    });
}

void World::Awaken(Object& root) {
    for (Object* o : Family(root)) AwakeObject(*o);
}

Object* World::Find(const std::string& name) const {
    if (Object* o = scene_->Find(name)) return o;
    return persistent_->Find(name);
}

void World::ReportMissing(const std::string& name, const std::type_info& type, bool objectFound) {
    const std::string what = ClassNameOf(type);
    if (objectFound)
        WriteLog("Object \"" + name + "\" has no " + what);
    else
        WriteLog("No object \"" + name + "\" (looked for its " + what + ")");
}

Object* World::FindWithTag(const std::string& tag) const {
    if (Object* o = scene_->FindWithTag(tag)) return o;
    return persistent_->FindWithTag(tag);
}

Object* World::CreateObject(const std::string& name) {
    return scene_->Create(name);
}

Object* World::Instantiate(const std::string& prefab, Vec3 position, float degrees) {
    const nlohmann::json* file = files_->Prefab(prefab);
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
    Created(created);
    return root;
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) != pendingDestroy_.end()) return;
    if (trace_.Enabled()) trace_.Event("destroy", {{"object", object->Name()}});
    pendingDestroy_.push_back(object);
}

void World::DestroyNow(Object& root) {
    if (root.IsDestroyed()) return;
    const auto family = Family(root);
    for (Object* o : family)
        for (const auto& c : o->Components()) c->OnRemoved();
    for (Object* o : family) {
        scheduler_->Forget(o);
        for (WorldObserver* observer : observers_) observer->ObjectRemoving(*o);
        o->destroyed_ = true;
    }
    root.SetParent(nullptr, false);
}

void World::DontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() != persistent_.get()) root->GetScene().MoveTo(*root, *persistent_);
}

void World::NotifyScreenResized() {
    for (Scene* s : Scenes())
        for (const auto& o : s->Objects()) ForEachBehaviour(*o, [](Behaviour& b) { b.OnScreenResized(); });
}

void World::Quit() {
    if (quit_) return;
    quit_ = true;
    trace_.Event("quit");
}

// --- the frame's steps -----------------------------------------------------------------------

void World::BeginFrame() {
    ++frame_;
    scheduler_->BeginFrame(frame_);
    trace_.SetFrame(frame_);
}

void World::ChangeScene() {
    if (pendingScene_.empty()) return;
    const std::string name = std::exchange(pendingScene_, {});
    LoadNow(name);
}

void World::StartPending() {
    for (Scene* s : Scenes()) {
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

void World::UpdateScene(Scene& scene) {
    const auto& objects = scene.Objects();
    const size_t count = objects.size();
    for (size_t i = 0; i < count && i < objects.size(); ++i) {
        Object& o = *objects[i];
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
        ForEachBehaviour(o, [this](Behaviour& b) {
            if (b.started_ && (!paused_ || b.RunsWhilePaused())) b.Update();
        });
    }
}

void World::RunTimedCalls() {
    if (paused_) scheduler_->Postpone(1);
    scheduler_->RunDue(frame_);
}

void World::SweepDestroyed() {
    // Destroying may destroy more (a trigger exit reacting); take them until none is left.
    while (!pendingDestroy_.empty()) {
        Object* o = pendingDestroy_.front();
        pendingDestroy_.erase(pendingDestroy_.begin());
        DestroyNow(*o);
    }
    scene_->Sweep();
    persistent_->Sweep();
}

}  // namespace engine
