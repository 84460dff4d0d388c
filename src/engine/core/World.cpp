#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFiles.h"
#include "engine/core/SceneIndex.h"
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

// The object and everything under it, parents first, into `family` (its room kept).
void Family(Object& root, std::vector<Object*>& family) {
    family.assign(1, &root);
    for (size_t i = 0; i < family.size(); ++i)
        for (Object* c : family[i]->Children()) family.push_back(c);
}

// The object and everything under it, each before its children and those in order, as a prefab
// builds them, appended to `order`.
void BuildOrder(Object& root, std::vector<Object*>& order) {
    order.push_back(&root);
    for (Object* c : root.Children()) BuildOrder(*c, order);
}

// The objects a scene or prefab file lists, read where they are (json's value() would copy them).
const nlohmann::json& ObjectsOf(const nlohmann::json& file) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto it = file.find("objects");
    return it == file.end() ? none : *it;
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
      updated_(std::make_unique<SceneIndex<Object*>>()),
      scene_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

World::~World() {
    UnloadAll();
}

void World::UnloadAll() {
    scheduler_->Clear();
    spares_.clear();
    plans_.clear();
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
        created = BuildObjects(*this, *next, ObjectsOf(file));
    } catch (const nlohmann::json::exception& e) {
        WriteLog("Scene \"" + name + "\" is malformed: " + e.what());
        return false;
    }
    // The old scene goes with all its timed calls and routines; persistent objects stay.
    for (WorldObserver* observer : observers_) observer->SceneUnloading();
    for (const auto& o : scene_->Objects()) scheduler_->Forget(o.get());
    std::erase_if(pendingDestroy_, [&](Object* o) { return &o->GetScene() == scene_.get(); });
    previousScene_ = scene_->Name();
    spares_.clear();  // they belong to the old scene
    plans_.clear();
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
    std::vector<Object*> family;
    Family(root, family);
    for (Object* o : family) AwakeObject(*o);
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
    // A copy's Awake may make another: each depth has its own room.
    if (rooms_.size() <= instantiating_) rooms_.emplace_back();
    BuildRoom& room = rooms_[instantiating_];
    std::vector<Object*> fresh;
    const std::vector<Object*>* made = &fresh;
    const nlohmann::json& objects = ObjectsOf(*file);
    if (auto spare = spares_.find(file); spare != spares_.end() && !spare->second.empty()) {
        // A copy built from this file before: it builds again without a throw.
        RebuildObjects(*this, *scene_, PlanFor(file), spare->second.back(), room);
        made = &room.created;
        emptied_.push_back(std::move(spare->second.back()));
        spare->second.pop_back();
    } else {
        try {
            fresh = BuildObjects(*this, *scene_, objects);
        } catch (const nlohmann::json::exception& e) {
            WriteLog("Prefab \"" + prefab + "\" is malformed: " + e.what());
            return nullptr;
        }
    }
    if (made->empty()) return nullptr;
    Object* root = made->front();
    root->prefab_ = file;
    root->SetLocalPosition(position);
    root->SetLocalRotation(degrees);
    // The event's fields are built only when someone reads the trace: no heap work in ordinary play.
    if (trace_.Enabled())
        trace_.Event("spawn",
                     {{"object", root->Name()}, {"x", position.x}, {"y", position.y}, {"angle", degrees}});
    struct Deeper {
        std::size_t& depth;
        ~Deeper() { --depth; }
    } deeper{++instantiating_};
    Created(*made);
    return root;
}

const PrefabPlan& World::PlanFor(const void* prefab) {
    auto it = plans_.find(prefab);
    if (it == plans_.end())
        it = plans_.emplace(prefab, PlanOf(*this, ObjectsOf(*static_cast<const nlohmann::json*>(prefab))))
                 .first;
    return it->second;
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    const auto waiting = pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(swept_);
    if (std::find(waiting, pendingDestroy_.end(), object) != pendingDestroy_.end()) return;
    if (trace_.Enabled()) trace_.Event("destroy", {{"object", object->Name()}});
    pendingDestroy_.push_back(object);
}

void World::DestroyNow(Object& root) {
    if (root.IsDestroyed()) return;
    HierarchyChanged();
    // Not during another removal: a removal's handlers only ask for more, which wait their turn.
    std::vector<Object*>& family = removing_;
    Family(root, family);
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

void World::NotifyInterrupted() {
    for (Scene* s : Scenes())
        for (const auto& o : s->Objects()) ForEachBehaviour(*o, [](Behaviour& b) { b.OnInterrupted(); });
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
    // Only a new component, or an object that became active, has steps to start.
    if (startedAsOf_ == hierarchyShape_) return;
    startedAsOf_ = hierarchyShape_;
    for (Scene* s : Scenes()) {
        const auto& objects = s->Objects();
        for (size_t i = 0; i < objects.size(); ++i) {
            Object& o = *objects[i];
            // One without behaviours has nothing to awake or start.
            if (o.Behaviours().empty() || o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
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
    // The objects there now with behaviours: one made by a step is not updated before its Start.
    const std::vector<Object*>& objects = updated_->Of(scene, [](Object& o, std::vector<Object*>& out) {
        if (!o.Behaviours().empty()) out.push_back(&o);
    });
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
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
    // Those taken leave the list, as far as Destroy sees it, before they are removed.
    if (pendingDestroy_.empty()) return;
    while (swept_ < pendingDestroy_.size()) DestroyNow(*pendingDestroy_[swept_++]);
    // A copy of a prefab removed whole is kept to be made anew: its components made again now, when
    // they would have been freed.
    for (Object* root : pendingDestroy_) {
        if (!root->prefab_ || root->spare_ || root->parent_ || &root->GetScene() != scene_.get() ||
            !BuiltAs(PlanFor(root->prefab_), *root))
            continue;
        sparing_.push_back({root->prefab_, root, {}});
        if (!emptied_.empty()) {
            sparing_.back().objects = std::move(emptied_.back());
            emptied_.pop_back();
        }
        Family(*root, removing_);
        for (Object* o : removing_) o->spare_ = sparing_.size();
    }
    pendingDestroy_.clear();
    swept_ = 0;
    scene_->Sweep([this](std::unique_ptr<Object>& o) {
        if (!o->spare_) return;
        o->RenewComponents(registry_);
        sparing_[o->spare_ - 1].objects.push_back(std::move(o));
    });
    persistent_->Sweep();
    for (Sparing& s : sparing_) {
        // In the order the prefab builds them, whatever order the scene's list had them in.
        removing_.clear();
        BuildOrder(*s.root, removing_);
        for (size_t i = 0; i < removing_.size(); ++i) {
            const auto it = std::find_if(s.objects.begin() + static_cast<std::ptrdiff_t>(i), s.objects.end(),
                                         [&](const auto& o) { return o.get() == removing_[i]; });
            std::swap(s.objects[i], *it);
        }
        spares_[s.prefab].push_back(std::move(s.objects));
    }
    sparing_.clear();
}

}  // namespace engine
