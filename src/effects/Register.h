#pragma once

#include "engine/core/Registry.h"

namespace vorrel {

// The presentation effects classes that scene files name, with their button operations.
void RegisterEffects(engine::Registry& registry);

}  // namespace vorrel
