/*
 * Finds the objects of a row by name, counting from 1, and swaps the picture on each. ShowDigits
 * turns its number into text and leaves the layout to ShowFigures, while ShowStars walks its own
 * row. An object that is not found is skipped and the rest are still drawn.
 */
#include "effects/PictureRows.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "services/Util.h"

namespace vorrel {

namespace {

void SetPicture(engine::Object& place, const std::string& picture) {
    if (auto* sprite = place.Get<engine::SpriteRenderer>()) sprite->picture.name = picture;
    if (auto* image = place.Get<engine::UiImage>()) image->picture.name = picture;
}

// Expects "/" or a digit; '7' - '0' gives 7.
std::string PictureOf(char figure) {
    return figure == '/' ? Util::DIGIT_SLASH : Util::Digit(figure - '0');
}

}  // namespace

void ShowFigures(engine::World& world, const std::string& name, const std::string& figures, int places,
                 DigitAlign align) {
    const int used = std::min(static_cast<int>(figures.size()), places);
    // "12" in 4 places to the right: used is 2 and first is 2, so places 1 and 2 get a negative
    // `at` and hide, and places 3 and 4 take figures 0 and 1.
    const int first = align == DigitAlign::Right ? places - used : 0;
    for (int i = 0; i < places; ++i) {
        engine::Object* place = world.Find(name + std::to_string(i + 1));
        if (!place) continue;
        const int at = i - first;
        place->SetActive(at >= 0 && at < used);
        if (at >= 0 && at < used) SetPicture(*place, PictureOf(figures[at]));
    }
}

void ShowDigits(engine::World& world, const std::string& name, int value, int places, DigitAlign align) {
    // Becomes ten to the power of places, so places can be 9 at most before an int overflows. With
    // 3 places it is 1000, and 1234 is clamped to 999.
    int largest = 1;
    for (int i = 0; i < places; ++i) largest *= 10;
    ShowFigures(world, name, std::to_string(std::clamp(value, 0, largest - 1)), places, align);
}

void ShowStars(engine::World& world, const std::string& name, int stars) {
    for (int i = 1; i <= Util::MAX_STARS; ++i)
        if (engine::Object* place = world.Find(name + std::to_string(i)))
            SetPicture(*place, i <= stars ? Util::STAR_FULL : Util::STAR_EMPTY);
}

}  // namespace vorrel
