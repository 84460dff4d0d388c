#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// The scene as it stands: one entry per object (current scene, then the persistent objects).
nlohmann::json DumpScene(Engine& engine);

}  // namespace engine
