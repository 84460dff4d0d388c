/*
 * Fills the result screen once, in Start, from the world's play record and the stage selected in
 * the settings, and afterwards only polls the keys. The figures go through drawing helpers that
 * are given the name of their place on the screen.
 */
#include "screens/ResultLayer.h"

#include <string>

#include "effects/PictureRows.h"
#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "navigation/CanvasBase.h"
#include "services/PlayRecord.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr int STAGE_PLACES = 2;
// Seven places fit three digits, the slash and three more digits, as in 120/120.
constexpr int CUT_OF_PLACES = 7;

}  // namespace

void ResultLayer::Start() {
    engine::Engine& engine = GetEngine();
    engine::World& world = engine.GetWorld();
    const PlayRecord* kept = world.Service<PlayRecord>();
    // Without a kept record a default one stands in, so the drawing below needs no null checks on
    // it.
    const PlayRecord record = kept ? *kept : PlayRecord{};
    ShowDigits(world, Util::RESULT_STAGE, Settings(engine).StageSelect(), STAGE_PLACES, DigitAlign::Left);
    ShowFigures(world, Util::RESULT_CUT_OF, std::to_string(record.cut) + "/" + std::to_string(record.arrows),
                CUT_OF_PLACES, DigitAlign::Left);
    ShowStars(world, Util::RESULT_STAR, record.stars);
    ShowDigits(world, Util::RESULT_SCORE, record.score, Util::SCORE_PLACES, DigitAlign::Left);
    // A new best is this score: the word says it, and the old best is gone.
    if (engine::Object* best = world.Find(Util::RESULT_BEST)) best->SetActive(!record.newBest);
    // Takes the opposite state to the old best's label, so with both in the scene exactly one
    // shows.
    if (engine::Object* newBest = world.Find(Util::RESULT_NEW_BEST)) newBest->SetActive(record.newBest);
    ShowDigits(world, Util::RESULT_BEST_DIGIT, record.bestScore, Util::SCORE_PLACES, DigitAlign::Left);
}

void ResultLayer::Update() {
    QuitOnBackKey();
    BackOnEscape();
    if (!GetEngine().GetInput().GetKeyDown('f')) return;
    if (auto* canvasBase = GetWorld().Find<CanvasBase>(Util::CANVAS)) canvasBase->GoGameFromResult(true);
}

}  // namespace vorrel
