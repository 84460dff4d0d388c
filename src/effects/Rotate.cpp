#include "effects/Rotate.h"

#include "engine/core/Object.h"

namespace vorrel {

// Kept within one turn, so a screen left open for hours still turns by even steps.
void Rotate::Update() {
    float& rotation = GetObject().Local().rotation;
    rotation = engine::NormalizeDegrees(rotation + _speed);
}

}  // namespace vorrel
