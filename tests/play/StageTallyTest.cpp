// What a stage comes to: the tally's count, combo, score and stars, and the stage controller feeding it
// from the real play screen's swings, cuts and hits.
#include <nlohmann/json.hpp>
#include <string>

#include "PlayFixture.h"
#include "play/StageTally.h"
#include "services/Util.h"

namespace {

using vorrel::StageTally;
using vorrel::Util;

// "c" a cut, "h" a hit, "w" a wasted swing.
StageTally Played(const std::string& events, int arrows = 40) {
    // The events are replayed one at a time from left to right, because combos and the score
    // depend on their order. The arrow count matters to the star cases, whose limits of 2 and 20
    // wasted swings are worked out for the default 40.
    StageTally tally(arrows);
    for (char e : events) {
        if (e == 'c') tally.Cut();
        if (e == 'h') tally.Hit();
        if (e == 'w') tally.WastedSwing();
    }
    return tally;
}

// bestCombo is the longest run of the stage, not the one in progress at its end: "cchc" ends on a
// run of one cut and still expects 2.
struct TallyCase {
    const char* what;
    std::string events;
    int cuts, hits, wasted, bestCombo, score;
};

// A cut scores 100, plus 10 for each cut before it in the combo, up to 200 extra. Twenty-five cuts
// give 2500, plus 0 + 10 + ... + 200 = 2100 for the first 21, plus 4 * 200 for the rest: 5400. The
// floor of 0 holds for the stage's total, not for each step: "wwcc" expects 210 - 100 = 110, where
// stopping at 0 after each wasted swing would give 210.
TEST(StageTally, CountsTheStageAndScoresCombosAboveSingleCutsAndWasteBelow) {
    const std::string twentyFive(25, 'c');
    const TallyCase cases[] = {
        {"nothing yet", "", 0, 0, 0, 0, 0},
        {"a combo: each cut 10 more than the one before", "ccc", 3, 0, 0, 3, 100 + 110 + 120},
        {"a wasted swing ends the combo and costs 50", "ccwcc", 4, 0, 1, 2, 210 - 50 + 210},
        {"a hit ends the combo", "cchc", 3, 1, 0, 2, 210 + 100},
        {"the longest combo is kept", "cchccc", 5, 1, 0, 3, 210 + 330},
        {"the combo's bonus stops growing at 200", twentyFive, 25, 0, 0, 25, 2500 + 2100 + 4 * 200},
        {"the score never goes below 0", "cwww", 1, 0, 3, 1, 0},
        {"waste counts against the whole stage", "wwcc", 2, 0, 2, 2, 0 + 210 - 100},
    };
    for (const auto& c : cases) {
        const StageTally tally = Played(c.events);
        EXPECT_EQ(tally.Cuts(), c.cuts) << c.what;
        EXPECT_EQ(tally.Hits(), c.hits) << c.what;
        EXPECT_EQ(tally.Wasted(), c.wasted) << c.what;
        EXPECT_EQ(tally.BestCombo(), c.bestCombo) << c.what;
        EXPECT_EQ(tally.Score(), c.score) << c.what;
    }
}

struct StarCase {
    int hits, wasted;
    bool cleared;
    int stars;
};

// A hit brings a clear down to one star even when nothing was wasted, and a stage not cleared gets
// none. The limits are tried on both sides: 2 and 3 wasted, 20 and 21 wasted.
TEST(StageTally, StarsForAClearWithoutHitsAndAlmostWithoutWaste) {
    // Forty arrows: two wasted swings still earn three stars, twenty still two.
    const StarCase cases[] = {{0, 0, true, 3},   {0, 2, true, 3},  {0, 3, true, 2},
                              {0, 20, true, 2},  {0, 21, true, 1}, {1, 0, true, 1},
                              {4, 300, true, 1}, {0, 0, false, 0}, {5, 0, false, 0}};
    for (const auto& c : cases) {
        // No cuts are played, because the clear is told to Stars() as a flag and not worked out
        // from the counts.
        const StageTally tally = Played(std::string(c.hits, 'h') + std::string(c.wasted, 'w'));
        EXPECT_EQ(tally.Stars(c.cleared), c.stars)
            << c.hits << " hits, " << c.wasted << " wasted, cleared " << c.cleared;
    }
}

class StageTallyInPlay : public PlayFixture {
  protected:
    const StageTally& Tally() const { return Layer().Tally(); }
};

TEST_F(StageTallyInPlay, ASwingThroughAZoneWithoutAFlyingArrowIsWastedAndOneDuringTheReArmIsNothing) {
    BootPlay("Stage");
    Click("BtnSwingLeft");
    EXPECT_EQ(Tally().Wasted(), 1) << "nothing in the zone";
    Click("BtnSwingRight");
    EXPECT_EQ(Tally().Wasted(), 1) << "still re-arming: no swing at all";
    // Ten frames outlast the re-arm of 0.1 s, which is six frames; a swing pressed before it ends
    // is dropped and not counted.
    RunFrames(10);

    engine::Object* arrow = Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return InZone("HitRight", arrow); }, 120));
    // Only the swung zone decides: the arrow is already in the right zone, stays whole, and can be
    // cut by the next right swing.
    Click("BtnSwingUp");
    EXPECT_EQ(Tally().Wasted(), 2) << "the arrow flies in another zone";
    RunFrames(10);
    Click("BtnSwingRight");
    EXPECT_EQ(Tally().Cuts(), 1);
    EXPECT_EQ(Tally().Wasted(), 2);
}

TEST_F(StageTallyInPlay, AnArrowStuckInHimIsAHitAndASwingAtItIsWasted) {
    BootPlay("Stage");
    Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    engine::Object* second = Shoot({3.2f, -1.16f, 0}, 180, 2.5f);
    // The second arrow starts 0.6 units behind the first, which at speed 2.5 is 0.24 s or about 14
    // frames. Waiting for the second one to enter puts both in the zone for the same swing.
    ASSERT_TRUE(RunUntil([&] { return InZone("HitRight", second); }, 120));
    Click("BtnSwingRight");
    EXPECT_EQ(Tally().Cuts(), 2) << "one swing cuts both";
    EXPECT_EQ(Tally().Combo(), 2);

    engine::Object* third = Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return GaugeLoss() > 0; }, 120));
    EXPECT_EQ(Tally().Hits(), 1);
    EXPECT_EQ(Tally().Combo(), 0);
    ASSERT_TRUE(InZone("HitRight", third)) << "a stuck arrow stays in the zone it is in";
    RunFrames(10);
    // The zone still lists the stuck arrow, so a listed arrow is not enough for a cut: it must be
    // flying. The earlier combo of 2 stays the best although the hit has set the running one to 0.
    Click("BtnSwingRight");
    EXPECT_EQ(Tally().Wasted(), 1);
    EXPECT_EQ(Tally().BestCombo(), 2);
}

// The one stage_result of a stage comes on the frame it is decided, and nothing after it counts.
TEST_F(StageTallyInPlay, TheResultIsTracedOnceOnTheFrameTheStageIsDecided) {
    struct Case {
        const char* what;
        bool bot;
        const char* decidingSound;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {"a miss",
         false,
         "fm007",
         {{"stage", 1},
          {"cleared", false},
          {"cuts", 0},
          {"arrows", 36},
          {"hits", 5},
          {"wasted", 0},
          {"best_combo", 0},
          {"score", 0},
          {"stars", 0}}},
        {"a clear",
         true,
         "power32",
         {{"stage", 1},
          {"cleared", true},
          {"cuts", 36},
          {"arrows", 36},
          {"hits", 0},
          {"wasted", 0},
          {"best_combo", 36},
          {"score", 8700},
          {"stars", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
        const std::string next = c.bot ? "MenuLayer" : "ResultLayer";
        // The cap of 4000 frames ends the loop if the stage is never decided, and the scene check
        // after it then fails.
        for (int i = 0; i < 4000 && world->SceneName() == "Stage1"; ++i) c.bot ? BotFrame() : Frame();
        ASSERT_EQ(world->SceneName(), next);
        // Read only once the scene has changed, so a second result traced between the decision and
        // the end of the stage would be caught.
        const auto results = Events("stage_result");
        ASSERT_EQ(results.size(), 1u);
        nlohmann::json fields = results[0];
        EXPECT_EQ(fields["frame"], SoundFrames(c.decidingSound).at(0));
        // With these two gone the whole object is compared, so a missing or an extra field fails
        // as well. The clear's 8700 is 36 * 100, plus 2100 for the first 21 cuts, plus 15 * 200.
        fields.erase("frame");
        fields.erase("event");
        EXPECT_EQ(fields, c.expected);
    }
}

TEST_F(StageTallyInPlay, HitsAfterTheMissAreNotCounted) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    // The fifth hit decides the stage, but arrows go on landing. The sixth hit sound proves that
    // one more came, which the tally must leave out.
    ASSERT_TRUE(RunUntil([&] { return SoundFrames("hit_s06").size() >= 6; }, 1200));
    EXPECT_EQ(Tally().Hits(), 5);
}

}  // namespace
