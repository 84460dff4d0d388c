/*
 * Finds the band afresh each frame, advances one rolled distance and derives every line's height
 * and opacity from it, so lines keep no motion of their own.
 */
#include "effects/CreditRoll.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"

namespace vorrel {

std::optional<CreditRoll::Band> CreditRoll::CurrentBand() {
    engine::World& world = GetWorld();
    const engine::View view = engine::CurrentView(world);
    engine::CanvasRect above;
    const engine::Object* under = world.Find(_under);
    if (!under || !engine::WidgetRect(view, *under, above)) return std::nullopt;
    const Band band{above.centre.y - above.size.y * 0.5f - _gap,
                    (_floor - view.cameraPosition.y) * engine::kPixelsPerUnit + _gap};
    if (band.top <= band.bottom) return std::nullopt;
    return band;
}

void CreditRoll::Update() {
    const auto& lines = GetObject().Children();
    // Measured once, before Place first overwrites the authored heights.
    if (_depth.empty())
        for (const engine::Object* line : lines)
            _depth.push_back(lines.front()->Local().position.y - line->Local().position.y);
    const std::optional<Band> band = CurrentBand();
    // Without a band the roll pauses: _rolled is left as it is and resumes from there.
    if (!band) {
        for (engine::Object* line : lines)
            if (auto* text = line->Get<engine::UiText>()) text->color.a = 0;
        return;
    }
    // With _start 0.8 and a band 200 high, the first line begins 160 above the bottom.
    if (_rolled < 0)
        _rolled = _start * (band->top - band->bottom);
    else
        _rolled += _speed;
    Place(*band);
}

void CreditRoll::Place(const Band& band) {
    const auto& lines = GetObject().Children();
    const float height = band.top - band.bottom;
    // One round: every line in from the bottom and out at the top, the last leaving as the first comes.
    const float round = (_depth.empty() ? 0 : _depth.back()) + height;
    for (size_t i = 0; i < lines.size() && i < _depth.size(); ++i) {
        // Adding round keeps fmod's argument from going negative for lines still waiting below.
        // With height 200 and a last depth of 300, round is 500: at _rolled 160 the last line gets
        // 360, past the top and so transparent, and at 300 it wraps to 0 and enters.
        const float risen = std::fmod(_rolled - _depth[i] + round, round);
        const float y = band.bottom + risen;
        engine::Object& line = *lines[i];
        const engine::Vec3 p = line.Local().position;
        line.SetLocalPosition({p.x, y, p.z});
        const float in = std::clamp((y - band.bottom) / _fade, 0.0f, 1.0f);
        const float out = std::clamp((band.top - y) / _fade, 0.0f, 1.0f);
        if (auto* text = line.Get<engine::UiText>()) text->color.a = std::min(in, out);
    }
}

}  // namespace vorrel
