/*
 * Feeds the direction Step returns into the next frame's Step.
 */
#include "effects/MoveTate.h"

namespace vorrel {

void MoveTate::Awake() {
    _orgY = Begin();
    _isUp = true;
}

void MoveTate::Update() {
    _isUp = Step(_orgY, _isUp);
}

}  // namespace vorrel
