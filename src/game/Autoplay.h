#pragma once

#include "engine/app/Engine.h"

namespace vorrel {

// The --autoplay bot: presses the swing buttons when arrows are in their zones.
void Autoplay(engine::Engine& engine, engine::FrameInput& input);

}  // namespace vorrel
