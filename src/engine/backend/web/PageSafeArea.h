#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine::web {

// The page's safe area around the game's canvas, in the canvas's pixels (the page measures
// env(safe-area-inset-*) into Module.safeArea whenever the viewport changes); none when the page
// gives none.
std::optional<Insets> PageSafeArea();

}  // namespace engine::web
