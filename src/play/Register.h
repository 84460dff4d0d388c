#pragma once

#include "engine/core/Registry.h"

namespace vorrel {

// The stage play classes that scene files name, with their button operations.
void RegisterPlay(engine::Registry& registry);

}  // namespace vorrel
