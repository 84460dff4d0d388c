#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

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
// Whether `object` (a removed copy's root) is still as the prefab's `objects` built it: the same
// children and components of the same classes, each of which the registry can make anew.
bool BuiltAs(const World& world, const Object& object, const nlohmann::json& objects);
// What building a copy needs besides the objects, its room kept from one copy to the next.
struct BuildRoom {
    std::vector<Object*> created;
    struct Fields {
        Component* component;
        const nlohmann::json* fields;
    };
    std::vector<Fields> pending;
};
// The same as BuildObjects from `spare`, a copy built from the same `objects` and BuiltAs them:
// its objects made anew and given back to the scene instead of new ones made on the heap; `spare`
// is left empty, its room kept. The objects, as BuildObjects returns them, are in `room.created`.
void RebuildObjects(World& world, Scene& scene, const nlohmann::json& objects, SpareObjects& spare,
                    BuildRoom& room);

}  // namespace engine
