#include "play/ClearScore.h"

#include "effects/PictureRows.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "services/PlayRecord.h"
#include "services/Util.h"

namespace vorrel {

void ShowClearScore(engine::World& world, const PlayRecord& result) {
    engine::Object* score = world.Find(Util::CLEAR_SCORE);
    if (!score) return;
    score->SetActive(true);
    ShowStars(world, Util::CLEAR_STAR, result.stars);
    ShowDigits(world, Util::CLEAR_SCORE_DIGIT, result.score, Util::SCORE_PLACES, DigitAlign::Left);
    // A new best is this score: the word says it, and the old best is gone.
    if (engine::Object* best = world.Find(Util::CLEAR_BEST)) best->SetActive(!result.newBest);
    if (engine::Object* newBest = world.Find(Util::CLEAR_NEW_BEST)) newBest->SetActive(result.newBest);
    ShowDigits(world, Util::CLEAR_BEST_DIGIT, result.bestScore, Util::SCORE_PLACES, DigitAlign::Left);
}

}  // namespace vorrel
