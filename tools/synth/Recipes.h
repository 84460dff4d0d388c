#pragma once

#include <vector>

#include "Synth.h"

namespace synth {

// One recipe per clip the game plays.
const std::vector<Recipe>& Recipes();

}  // namespace synth
