#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;

// The scene as it stands: one entry per object (current scene, then the persistent objects).
nlohmann::json DumpScene(World& world);

}  // namespace engine
