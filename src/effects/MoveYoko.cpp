/*
 * Gives Step the stored start value and its own last result.
 */
#include "effects/MoveYoko.h"

namespace vorrel {

void MoveYoko::Awake() {
    _orgX = Begin();
    _isRight = true;
}

void MoveYoko::Update() {
    _isRight = Step(_orgX, _isRight);
}

}  // namespace vorrel
