#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldBinder.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {

Vec3 ReadVec3(const nlohmann::json& j, const char* key, Vec3 fallback) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return fallback;
    Vec3 v = fallback;
    if (it->size() > 0) v.x = ReadFloat((*it)[0]);
    if (it->size() > 1) v.y = ReadFloat((*it)[1]);
    if (it->size() > 2) v.z = ReadFloat((*it)[2]);
    return v;
}

using Pending = BuildRoom::Fields;

struct Build {
    World& world;
    Scene& scene;
    std::vector<Object*>& created;
    std::vector<Pending>& pending;
    const SpareObjects* spare = nullptr;  // made anew instead of new objects, in order

    void Add(const nlohmann::json& desc, Object* parent) {
        std::string name = desc.value("name", std::string("Object"));
        Object* object = nullptr;
        if (spare) {
            object = (*spare)[created.size()].get();
            object->Renew(std::move(name));
        } else {
            object = scene.Create(std::move(name), parent);
        }
        object->SetTag(desc.value("tag", std::string()));
        object->SetActive(desc.value("active", true));
        object->SetLocalPosition(ReadVec3(desc, "position", {0, 0, 0}));
        object->SetLocalRotation(desc.contains("rotation") ? ReadFloat(desc.at("rotation")) : 0.0f);
        object->SetLocalScale(ReadVec3(desc, "scale", {1, 1, 1}));
        created.push_back(object);
        if (const auto it = desc.find("components"); it != desc.end()) {
            size_t kept = 0;
            for (const auto& c : *it) {
                const std::string className = c.value("class", std::string());
                if (spare && world.GetRegistry().HasClass(className)) {
                    pending.push_back({object->Components()[kept++].get(), &c});
                    continue;
                }
                auto component = spare ? nullptr : world.GetRegistry().Create(className);
                if (!component) {
                    world.WriteLog("Unknown component class \"" + className + "\" on object \"" +
                                   object->Name() + "\"");
                    continue;
                }
                pending.push_back({object->Attach(std::move(component), className), &c});
            }
        }
        if (const auto it = desc.find("children"); it != desc.end())
            for (const auto& child : *it) Add(child, object);
    }

    static Object* Resolve(void* context, const std::string& name) {
        auto* self = static_cast<Build*>(context);
        for (Object* o : self->created)
            if (o->Name() == name) return o;
        return self->world.Find(name);
    }
};

// Whether the object and its children are as `desc` builds them.
bool Fits(const Registry& registry, const Object& object, const nlohmann::json& desc) {
    if (!object.CanRenewComponents(registry)) return false;
    size_t components = 0;
    if (const auto it = desc.find("components"); it != desc.end())
        for (const auto& c : *it) {
            const std::string className = c.value("class", std::string());
            if (!registry.HasClass(className)) continue;
            if (components >= object.Components().size() ||
                object.Components()[components]->ClassName() != className)
                return false;
            ++components;
        }
    if (components != object.Components().size()) return false;
    const auto children = desc.find("children");
    const size_t wanted = children == desc.end() ? 0 : children->size();
    if (object.Children().size() != wanted) return false;
    for (size_t i = 0; i < wanted; ++i)
        if (!Fits(registry, *object.Children()[i], (*children)[i])) return false;
    return true;
}

void Finish(Build& build) {
    for (const Pending& p : build.pending) {
        FieldBinder binder(*p.fields, &Build::Resolve, &build);
        p.component->BindFields(binder);
    }
}

}  // namespace

std::vector<Object*> BuildObjects(World& world, Scene& scene, const nlohmann::json& objects) {
    BuildRoom room;
    Build build{world, scene, room.created, room.pending};
    for (const auto& desc : objects) build.Add(desc, nullptr);
    Finish(build);
    return std::move(room.created);
}

bool BuiltAs(const World& world, const Object& object, const nlohmann::json& objects) {
    return objects.is_array() && objects.size() == 1 && Fits(world.GetRegistry(), object, objects[0]);
}

void RebuildObjects(World& world, Scene& scene, const nlohmann::json& objects, SpareObjects& spare,
                    BuildRoom& room) {
    room.created.clear();
    room.pending.clear();
    Build build{world, scene, room.created, room.pending};
    build.spare = &spare;
    build.Add(objects[0], nullptr);
    scene.Adopt(spare);
    Finish(build);
}

}  // namespace engine
