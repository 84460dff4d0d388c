#pragma once

#include "engine/core/Registry.h"

namespace vorrel {

// The services classes that scene files name, with their button operations.
void RegisterServices(engine::Registry& registry);

}  // namespace vorrel
