#pragma once

#include "engine/core/Registry.h"

namespace vorrel {

// The screens classes that scene files name, with their button operations.
void RegisterScreens(engine::Registry& registry);

}  // namespace vorrel
