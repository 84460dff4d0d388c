#include "effects/Wobble.h"

#include <cmath>

#include "engine/core/Object.h"

namespace vorrel {

namespace {

constexpr float AMPLITUDE = 9;  // design pixels
constexpr float TURNS = 3;      // back and forth over the shake
constexpr float PI = 3.14159265f;

}  // namespace

void Wobble::Shake() {
    // A tap while it shakes starts again from the same place of rest.
    if (!Shaking()) {
        _restX = {GetObject().Local().position.x};
        for (const engine::Object* child : GetObject().Children())
            _restX.push_back(child->Local().position.x);
    }
    _frame = 0;
}

void Wobble::Update() {
    if (!Shaking()) return;
    ++_frame;
    const float t = static_cast<float>(_frame) / FRAMES;
    // Dies away to rest exactly where it began.
    PlaceAt(Shaking() ? AMPLITUDE * (1 - t) * std::sin(2 * PI * TURNS * t) : 0);
}

void Wobble::PlaceAt(float dx) {
    size_t i = 0;
    const auto place = [&](engine::Object& o) {
        const engine::Vec3 p = o.Local().position;
        if (i < _restX.size()) o.SetLocalPosition({_restX[i++] + dx, p.y, p.z});
    };
    place(GetObject());
    for (engine::Object* child : GetObject().Children()) place(*child);
}

}  // namespace vorrel
