#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Scene;
class World;
class Component;

// Builds objects from scene-file JSON into a scene: an array of objects, each
//   {"name", "tag", "active", "position": [x, y, z], "rotation", "scale": [x, y, z],
//    "components": [{"class": "SpriteRenderer", ...fields}], "children": [...]}
// Fields that name objects are resolved among the objects built here first, then in the scene.
// Components of unknown classes are skipped with a log line. Returns the objects in creation
// order (parents before their children). Throws nlohmann::json::exception on a malformed file;
// nothing outside the scene has been touched then (OnCreated hooks have not run yet).
std::vector<Object*> BuildObjects(World& world, Scene& scene, const nlohmann::json& objects);

// The objects of a removed copy of a prefab, in the order they were built, kept to be made anew.
using SpareObjects = std::vector<std::unique_ptr<Object>>;

// A prefab's objects as BuildObjects builds them, read out of its file once: what a removed copy
// is checked against and made anew from.
struct PrefabPlan {
    struct Node {
        std::string name, tag;
        bool active = true;
        Vec3 position, scale;
        float rotation = 0;
        std::size_t children = 0;
        std::size_t firstPart = 0, parts = 0;  // its components' entries in `parts`
    };
    struct Part {
        std::string className;
        const nlohmann::json* fields;
        bool known;  // a registered class (an unknown one is logged and left out)
    };
    std::vector<Node> nodes;  // each object before its children, as they are built
    std::vector<Part> parts;
    bool renewable = false;  // one root object, every known class one the registry can make anew
};
PrefabPlan PlanOf(const World& world, const nlohmann::json& objects);

// Whether `object` (a removed copy's root) is still as the plan builds it: the same children and
// components of the same classes.
bool BuiltAs(const PrefabPlan& plan, const Object& object);

// What building a copy needs besides the objects, its room kept from one copy to the next.
struct BuildRoom {
    std::vector<Object*> created;
    struct Fields {
        Component* component;
        const nlohmann::json* fields;
    };
    std::vector<Fields> pending;
};
// The same as BuildObjects from `spare`, a copy BuiltAs the plan: its objects made anew and given
// back to the scene instead of new ones made on the heap; `spare` is left empty, its room kept.
// The objects, as BuildObjects returns them, are in `room.created`.
void RebuildObjects(World& world, Scene& scene, const PrefabPlan& plan, SpareObjects& spare, BuildRoom& room);

}  // namespace engine
