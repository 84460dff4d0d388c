#pragma once

#include "engine/app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace vorrel {

// The services classes that scene files name, with their button operations.
void RegisterServices(engine::Registry& registry);
// The load hooks of the services that live across screens (sound, adverts).
void InstallServices(engine::Engine& engine, const engine::Options& options);

}  // namespace vorrel
