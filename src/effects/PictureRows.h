#pragma once

#include <string>

namespace engine {
class World;
}

// Numbers and stars drawn in rows of pictures.
namespace vorrel {

// Figures (digits and "/") drawn on the objects "NAME1" (leftmost) to "NAME<places>", each a sprite
// or a UI image: to the right, the unused places hidden before them ("  12"), or to the left, after
// them ("12  "). Figures beyond the places are left out.
enum class DigitAlign { Right, Left };
void ShowFigures(engine::World& world, const std::string& name, const std::string& figures, int places,
                 DigitAlign align = DigitAlign::Right);

// A number without leading zeros, as ShowFigures draws it. A negative number shows as 0, one wider
// than its places as the largest that fits.
void ShowDigits(engine::World& world, const std::string& name, int value, int places,
                DigitAlign align = DigitAlign::Right);

// `stars` of MAX_STARS on the objects "NAME1" to "NAME<MAX_STARS>", each a sprite or a UI image:
// the first ones full, the rest empty.
void ShowStars(engine::World& world, const std::string& name, int stars);

}  // namespace vorrel
