/*
 * Remembers two visits in one object kept by the world: opening C after A and B leaves B as
 * previous and forgets A.
 */
#include "navigation/ScreenHistory.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"

namespace vorrel {

ScreenHistory& ScreenHistory::Of(engine::World& world) {
    if (ScreenHistory* history = world.Service<ScreenHistory>()) return *history;
    return world.Keep(std::make_unique<ScreenHistory>());
}

void ScreenHistory::Opened(std::string name, bool play) {
    _previous = std::exchange(_current, {std::move(name), play});
}

}  // namespace vorrel
