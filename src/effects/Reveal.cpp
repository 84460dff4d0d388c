/*
 * Raises the opacity of the UI parts its object carries by a fixed step each frame.
 */
#include "effects/Reveal.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Ui.h"

namespace vorrel {

void Reveal::Update() {
    // The cap holds it at 1, so no finished state is needed; from 0 that takes thirteen frames.
    const auto raise = [](engine::Color& c) { c.a = std::min(1.0f, c.a + STEP); };
    if (auto* raw = GetObject().Get<engine::UiRawImage>()) raise(raw->color);
    if (auto* image = GetObject().Get<engine::UiImage>()) raise(image->color);
    if (auto* text = GetObject().Get<engine::UiText>()) raise(text->color);
}

}  // namespace vorrel
