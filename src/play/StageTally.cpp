/*
 * Counts a stage's cuts, hits and wasted swings, and works out score and stars on request.
 */
#include "play/StageTally.h"

#include <algorithm>

#include "services/Util.h"

namespace vorrel {

void StageTally::Cut() {
    // Uses the combo before this cut: the first scores 100, the fourth 130, the 21st onwards 300.
    cutPoints_ += CUT_POINTS + std::min(combo_ * COMBO_POINTS, COMBO_POINTS_CAP);
    ++cuts_;
    ++combo_;
    bestCombo_ = std::max(bestCombo_, combo_);
}

void StageTally::Hit() {
    ++hits_;
    combo_ = 0;
}

void StageTally::WastedSwing() {
    ++wasted_;
    combo_ = 0;
}

int StageTally::Score() const {
    return std::max(0, cutPoints_ - wasted_ * WASTE_POINTS);
}

int StageTally::Stars(bool cleared) const {
    if (!cleared) return 0;
    // With 30 arrows and no hit, one wasted swing still earns three stars, 15 earn two and 16 one.
    if (hits_ > 0 || wasted_ > arrows_ / TWO_STAR_ARROWS_PER_WASTE) return 1;
    if (wasted_ > arrows_ / THREE_STAR_ARROWS_PER_WASTE) return 2;
    return Util::MAX_STARS;
}

}  // namespace vorrel
