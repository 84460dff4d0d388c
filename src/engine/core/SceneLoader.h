#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Object;
class Scene;
class World;

// Builds objects from scene-file JSON into a scene: an array of objects, each
//   {"name", "tag", "active", "position": [x, y, z], "rotation", "scale": [x, y, z],
//    "components": [{"class": "SpriteRenderer", ...fields}], "children": [...]}
// Fields that name objects are resolved among the objects built here first, then in the scene.
// Components of unknown classes are skipped with a log line. Returns the objects in creation
// order (parents before their children). Throws nlohmann::json::exception on a malformed file;
// nothing outside the scene has been touched then (OnCreated hooks have not run yet).
std::vector<Object*> BuildObjects(World& world, Scene& scene, const nlohmann::json& objects);

}  // namespace engine
