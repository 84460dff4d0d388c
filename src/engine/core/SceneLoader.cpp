/*
 * Builds objects from JSON in two passes: first the whole tree with its components, then the
 * component fields, so a field can name an object that comes later in the file. For reuse, a
 * prefab is flattened into a plan of nodes and parts. A removed copy that still matches the plan
 * can be reset from it instead of built again. Nodes, created objects and spare copies all share
 * one order, each parent before its children, and the code pairs them by index.
 */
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
    // A short array keeps the fallback for the rest: [5] with fallback (1, 1, 1) gives (5, 1, 1).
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

    void Add(const nlohmann::json& desc, Object* parent) {
        Object* object = scene.Create(desc.value("name", std::string("Object")), parent);
        object->SetTag(desc.value("tag", std::string()));
        object->SetActive(desc.value("active", true));
        object->SetLocalPosition(ReadVec3(desc, "position", {0, 0, 0}));
        object->SetLocalRotation(desc.contains("rotation") ? ReadFloat(desc.at("rotation")) : 0.0f);
        object->SetLocalScale(ReadVec3(desc, "scale", {1, 1, 1}));
        // Listed before its children are added, which gives the parent-first order that plans
        // follow.
        created.push_back(object);
        if (const auto it = desc.find("components"); it != desc.end()) {
            for (const auto& c : *it) {
                const std::string className = c.value("class", std::string());
                auto component = world.GetRegistry().Create(className);
                if (!component) {
                    LogUnknown(className, *object);
                    // An unknown class costs only that component; the object and its other
                    // components are still built.
                    continue;
                }
                // Keeps a pointer into the description, so the JSON must outlive the binding pass.
                pending.push_back({object->Attach(std::move(component), className), &c});
            }
        }
        if (const auto it = desc.find("children"); it != desc.end())
            for (const auto& child : *it) Add(child, object);
    }

    void LogUnknown(const std::string& className, const Object& object) {
        world.WriteLog("Unknown component class \"" + className + "\" on object \"" + object.Name() + "\"");
    }

    // Static with a context pointer so that it can be handed to FieldBinder as a plain function.
    // Objects of this build are searched first, so a second copy of a prefab refers to its own
    // parts and not to those of the first; other names fall back to the world.
    static Object* Resolve(void* context, const std::string& name) {
        auto* self = static_cast<Build*>(context);
        for (Object* o : self->created)
            if (o->Name() == name) return o;
        return self->world.Find(name);
    }
};

// The object and its children into the plan, in build order, as Build::Add reads them.
void Plan(const Registry& registry, const nlohmann::json& desc, PrefabPlan& plan) {
    PrefabPlan::Node node;
    node.name = desc.value("name", std::string("Object"));
    node.tag = desc.value("tag", std::string());
    node.active = desc.value("active", true);
    node.position = ReadVec3(desc, "position", {0, 0, 0});
    node.rotation = desc.contains("rotation") ? ReadFloat(desc.at("rotation")) : 0.0f;
    node.scale = ReadVec3(desc, "scale", {1, 1, 1});
    // An object's parts are added before its children's, so they form one run. A root with two
    // components and a child with one give runs starting at 0 and 2.
    node.firstPart = plan.parts.size();
    if (const auto it = desc.find("components"); it != desc.end())
        for (const auto& c : *it) {
            std::string className = c.value("class", std::string());
            const bool known = registry.HasClass(className);
            // One class that cannot be renewed rules out reuse of the whole prefab.
            if (known && !registry.CanRenew(className)) plan.renewable = false;
            // Unknown classes stay in the plan so that a rebuild logs them just as a first build
            // does.
            plan.parts.push_back({std::move(className), &c, known});
        }
    node.parts = plan.parts.size() - node.firstPart;
    const auto children = desc.find("children");
    node.children = children == desc.end() ? 0 : children->size();
    // Added before the recursion, so a node's index is its place in build order.
    plan.nodes.push_back(std::move(node));
    if (children != desc.end())
        for (const auto& child : *children) Plan(registry, child, plan);
}

// Whether the object and its children are as the plan's nodes from `next` on build them.
bool Fits(const PrefabPlan& plan, const Object& object, std::size_t& next) {
    if (next >= plan.nodes.size()) return false;
    // The position is shared through the recursion: each child starts at the node after the last
    // one its elder sibling's family used.
    const PrefabPlan::Node& node = plan.nodes[next++];
    std::size_t components = 0;
    for (std::size_t i = node.firstPart; i < node.firstPart + node.parts; ++i) {
        const PrefabPlan::Part& part = plan.parts[i];
        // Unknown parts never became components, so they take no place in the count. Parts A,
        // unknown, B match components A, B.
        if (!part.known) continue;
        if (components >= object.Components().size() ||
            object.Components()[components]->ClassName() != part.className)
            return false;
        ++components;
    }
    // Rejects an object that gained components or whose number of children changed after it was
    // built.
    if (components != object.Components().size() || object.Children().size() != node.children) return false;
    for (const Object* child : object.Children())
        if (!Fits(plan, *child, next)) return false;
    return true;
}

// Runs only once all objects exist and have their names, since Resolve finds them by name.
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
    // The move is written out because a member of a local is not moved by itself on return.
    return std::move(room.created);
}

PrefabPlan PlanOf(const World& world, const nlohmann::json& objects) {
    PrefabPlan plan;
    // Only an array with exactly one root is planned.
    if (!objects.is_array() || objects.size() != 1) return plan;
    plan.renewable = true;
    try {
        Plan(world.GetRegistry(), objects[0], plan);
    } catch (const nlohmann::json::exception&) {
        // JSON of the wrong type throws partway and leaves the plan incomplete, so it must not be
        // used.
        plan.renewable = false;  // never built, then
    }
    return plan;
}

bool BuiltAs(const PrefabPlan& plan, const Object& object) {
    std::size_t next = 0;
    // The flag is tested first, so an incomplete plan is never compared.
    return plan.renewable && Fits(plan, object, next) && next == plan.nodes.size();
}

void RebuildObjects(World& world, Scene& scene, const PrefabPlan& plan, SpareObjects& spare,
                    BuildRoom& room) {
    // Clearing keeps the vectors' storage for the next rebuild.
    room.created.clear();
    room.pending.clear();
    Build build{world, scene, room.created, room.pending};
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        const PrefabPlan::Node& node = plan.nodes[i];
        // The spare objects must be in plan order, one for each node, with their components
        // already renewed.
        Object& object = *spare[i];
        // Comes before the setters because it puts the active state and transform back to
        // defaults.
        object.Renew(node.name, node.tag);
        object.SetActive(node.active);
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        room.created.push_back(&object);
        std::size_t kept = 0;
        for (std::size_t p = node.firstPart; p < node.firstPart + node.parts; ++p) {
            const PrefabPlan::Part& part = plan.parts[p];
            // `kept` moves on only for known parts, which pairs each with its component as Fits
            // checked them.
            if (part.known)
                room.pending.push_back({object.Components()[kept++].get(), part.fields});
            else
                build.LogUnknown(part.className, object);
        }
    }
    // The scene takes ownership before fields are bound, so the objects are already in it when
    // binding runs. The pointers in the room still hold, though `spare` is now empty.
    scene.Adopt(spare);
    Finish(build);
}

}  // namespace engine
