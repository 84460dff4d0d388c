#pragma once

namespace engine {
class Registry;
}

namespace vorrel {

// The navigation's class that scene files name, with the moves its buttons bind.
void RegisterNavigation(engine::Registry& registry);

}  // namespace vorrel
