// A decided stage raises the stage's stored best stars and best score, never lowers them, and shows
// them: the clear banner under "CLEAR", the result screen after a miss.
#include <optional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "services/Util.h"

namespace {

using vorrel::Util;

class StageBests : public PlayFixture {
  protected:
    bool Shown(const std::string& object) const { return world->Find(object)->ActiveInHierarchy(); }
    // The values written under `key` in this run.
    std::vector<int> Writes(const std::string& key) const {
        std::vector<int> values;
        for (const auto& e : Events("store"))
            if (e["key"] == key) values.push_back(e["value"]);
        return values;
    }
    // Plays stage 1 with the bot until its clear has shown.
    void ClearStageOne(std::vector<std::pair<std::string, int>> stored) {
        stored.emplace_back(Util::DB_HELP_DONE, 1);
        BootPlay("Stage1", stored);
        ASSERT_TRUE(RunUntil([&] {
            BotFrame();
            return !SoundFrames("power32").empty();
        }));
    }
};

// The bot clears stage 1 with three stars and 8700 points.
TEST_F(StageBests, AClearRaisesWhatItBeatsAndTheBannerShowsTheBestOrThatItIsNew) {
    struct Case {
        const char* what;
        std::optional<int> starsBefore, bestBefore;
        std::vector<int> starsWritten, bestWritten;
        int starsAfter, bestAfter;
        bool newBest;
    };
    const Case cases[] = {
        {"a first clear", {}, {}, {3}, {8700}, 3, 8700, true},
        {"a lower score", 3, 9000, {}, {}, 3, 9000, false},
        {"more stars, a lower score", 2, 9000, {3}, {}, 3, 9000, false},
        {"a higher score", 3, 8000, {}, {8700}, 3, 8700, true},
        {"the same score", 3, 8700, {}, {}, 3, 8700, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, int>> stored;
        if (c.starsBefore) stored.emplace_back("DB_STARS_1", *c.starsBefore);
        if (c.bestBefore) stored.emplace_back("DB_BEST_1", *c.bestBefore);
        ClearStageOne(stored);
        EXPECT_EQ(Writes("DB_STARS_1"), c.starsWritten);
        EXPECT_EQ(Writes("DB_BEST_1"), c.bestWritten);
        EXPECT_EQ(store.GetInt("DB_STARS_1", 0), c.starsAfter);
        EXPECT_EQ(store.GetInt("DB_BEST_1", 0), c.bestAfter);

        EXPECT_TRUE(Shown("ClearScore"));
        EXPECT_EQ(StarsShown("ClearStar"), 3);
        EXPECT_EQ(Figures("ClearScoreDigit", 5), "8700");
        EXPECT_EQ(Shown("ClearNewBest"), c.newBest);
        EXPECT_EQ(Shown("ClearBest"), !c.newBest);
        if (!c.newBest) {
            EXPECT_EQ(Figures("ClearBestDigit", 5), std::to_string(c.bestAfter));
        }
    }
}

TEST_F(StageBests, TheClearBannerStaysHiddenUntilTheClear) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    ASSERT_TRUE(RunUntil([&] {
        BotFrame();
        return SoundFrames("hit_s14").size() >= 30;
    }));
    EXPECT_FALSE(Shown("ClearScore"));
}

// Stage 4 played by the bot for a while, then left to its arrows: missed with points, which are the
// stage's first best; no star is stored.
TEST_F(StageBests, AMissWithPointsRaisesTheBestAndTheResultScreenSaysSo) {
    BootPlay("Stage4", {{Util::DB_HELP_DONE, 1}});
    for (int i = 0; i < 900; ++i) BotFrame();
    ASSERT_TRUE(RunUntilScene("ResultLayer", 2000));
    Frame();
    const auto results = Events("stage_result");
    ASSERT_EQ(results.size(), 1u);
    const int cuts = results[0]["cuts"], score = results[0]["score"];
    ASSERT_GT(score, 0);
    EXPECT_EQ(Writes("DB_BEST_4"), std::vector<int>{score});
    EXPECT_TRUE(Writes("DB_STARS_4").empty());

    EXPECT_EQ(Figures("ResultCutOf", 7), std::to_string(cuts) + "/50");
    EXPECT_EQ(StarsShown("ResultStar"), 0);
    EXPECT_EQ(Figures("ResultScore", 5), std::to_string(score));
    EXPECT_TRUE(Shown("ResultNewBest"));
    EXPECT_FALSE(Shown("ResultBest"));
}

// Given up from the pause, the stage is not decided: nothing is traced or stored, and the result
// screen shows the points so far against the stored best.
TEST_F(StageBests, AStageGivenUpStoresNothingAndTheResultShowsTheStoredBest) {
    BootPlay("Stage4", {{Util::DB_HELP_DONE, 1}, {"DB_BEST_4", 99999}});
    for (int i = 0; i < 900; ++i) BotFrame();
    const int score = Layer().Tally().Score();
    ASSERT_GT(score, 0);
    Click("BtnGiveUp");
    ASSERT_TRUE(RunUntilScene("ResultLayer", 60));
    Frame();
    EXPECT_TRUE(Events("stage_result").empty());
    EXPECT_TRUE(Writes("DB_BEST_4").empty());
    EXPECT_EQ(Figures("ResultScore", 5), std::to_string(score));
    EXPECT_TRUE(Shown("ResultBest"));
    EXPECT_FALSE(Shown("ResultNewBest"));
    EXPECT_EQ(Figures("ResultBestDigit", 5), "99999");
}

}  // namespace
