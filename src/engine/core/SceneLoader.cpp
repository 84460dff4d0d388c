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

struct Pending {
    Component* component;
    const nlohmann::json* fields;
};

struct Build {
    World& world;
    Scene& scene;
    std::vector<Object*> created;
    std::vector<Pending> pending;

    void Add(const nlohmann::json& desc, Object* parent) {
        Object* object = scene.Create(desc.value("name", std::string("Object")), parent);
        object->SetTag(desc.value("tag", std::string()));
        object->SetActive(desc.value("active", true));
        object->SetLocalPosition(ReadVec3(desc, "position", {0, 0, 0}));
        object->SetLocalRotation(desc.contains("rotation") ? ReadFloat(desc.at("rotation")) : 0.0f);
        object->SetLocalScale(ReadVec3(desc, "scale", {1, 1, 1}));
        created.push_back(object);
        if (const auto it = desc.find("components"); it != desc.end()) {
            for (const auto& c : *it) {
                const std::string className = c.value("class", std::string());
                auto component = world.GetRegistry().Create(className);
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

}  // namespace

std::vector<Object*> BuildObjects(World& world, Scene& scene, const nlohmann::json& objects) {
    Build build{world, scene, {}, {}};
    for (const auto& desc : objects) build.Add(desc, nullptr);
    for (const Pending& p : build.pending) {
        FieldBinder binder(*p.fields, &Build::Resolve, &build);
        p.component->BindFields(binder);
    }
    return build.created;
}

}  // namespace engine
