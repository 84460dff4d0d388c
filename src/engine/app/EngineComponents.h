#pragma once

namespace engine {

class Registry;

// The engine's own components, by the class names scene files use for them.
void RegisterEngineComponents(Registry& registry);

}  // namespace engine
