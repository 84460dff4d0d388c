// The stage select from stored progress: numbers, locks, the newest stage's picture, the pages.
#include <gtest/gtest.h>

#include "screens/MenuLayer.h"
#include "screens/ScreenFixture.h"

namespace {

class StageSelect : public ScreenFixture {
  protected:
    static std::string Btn(int i) { return "Btn" + std::to_string(i); }
    float Alpha(const std::string& object) const { return Find<engine::UiImage>(object)->color.a; }

    // Buttons 1..20 show stages first..first+19; those up to `clearNo` are numbered and the one
    // equal to it is marked; later ones are locked.
    void ExpectPage(int first, int clearNo) {
        for (int i = 1; i <= 20; ++i) {
            const int stage = first + i - 1;
            if (stage > clearNo) {
                EXPECT_EQ(Text(Btn(i)), "") << Btn(i);
                EXPECT_EQ(Picture(Btn(i)), "stage_btn_locked") << Btn(i);
            } else {
                EXPECT_EQ(Text(Btn(i)), std::to_string(stage)) << Btn(i);
                EXPECT_EQ(Picture(Btn(i)), stage == clearNo ? "stage_btn_newest" : "stage_btn") << Btn(i);
            }
        }
    }
};

TEST_F(StageSelect, StoredProgressShowsNumbersLocksAndTheNewestStage) {
    for (const int progress : {1, 7, 21}) {
        Open("MenuLayer", {{"DB_MAX_STAGE_NO", progress}, {"DB_HELP_DONE", 1}});
        ExpectPage(1, progress);
        EXPECT_FALSE(Active("BtnLeft"));
        EXPECT_FALSE(Active("BtnRight"));
    }
}

// A locked stage starts nothing: it shakes (and comes back to its place) with a dull click, not
// the button click.
TEST_F(StageSelect, ALockedButtonShakesWithADullClickAndTheNewestStarts) {
    Open("MenuLayer", {{"DB_MAX_STAGE_NO", 7}, {"DB_HELP_DONE", 1}});
    const float restX = world->Find("Btn8")->Local().position.x;
    Click("Btn8");
    RunFrames(4);
    EXPECT_NE(world->Find("Btn8")->Local().position.x, restX) << "shaking";
    Click("Btn20");
    Settle();
    EXPECT_EQ(world->Find("Btn8")->Local().position.x, restX) << "back in its place";
    EXPECT_EQ(Scenes(), std::vector<std::string>{"MenuLayer"});
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(FramesOf("sound", "clip", "locked_click").size(), 2u);
    Click("Btn7");
    Settle();
    EXPECT_EQ(world->SceneName(), "Stage7");
    EXPECT_EQ(Clicks(), 1);
}

// Stages below the newest are marked cleared; numbers are shown in the headings' digit pictures.
TEST_F(StageSelect, ClearedStagesAreMarkedAndNumbersUseTheHeadingDigits) {
    Open("MenuLayer", {{"DB_MAX_STAGE_NO", 12}, {"DB_HELP_DONE", 1}});
    for (int stage = 1; stage <= 20; ++stage) {
        SCOPED_TRACE(stage);
        const std::string button = "Btn" + std::to_string(stage);
        EXPECT_EQ(world->Find(button + "Cleared")->ActiveInHierarchy(), stage < 12);
        EXPECT_EQ(world->Find(button + "Ones")->ActiveInHierarchy(), stage <= 12);
        EXPECT_EQ(world->Find(button + "Tens")->ActiveInHierarchy(), stage >= 10 && stage <= 12);
    }
    EXPECT_EQ(Picture("Btn11Ones"), "digit_dark_1");
    EXPECT_EQ(Picture("Btn12Tens"), "digit_1") << "light on the newest stage's red";
    EXPECT_EQ(Picture("Btn12Ones"), "digit_2");
}

// A cleared stage shows its best stars under its number; one cleared before stars were kept shows
// the cleared badge instead; a stage not cleared shows no stars, whatever is stored.
TEST_F(StageSelect, ClearedStagesShowTheirBestStars) {
    Open("MenuLayer", {{"DB_MAX_STAGE_NO", 6},
                       {"DB_HELP_DONE", 1},
                       {"DB_STARS_1", 3},
                       {"DB_STARS_2", 1},
                       {"DB_STARS_4", 2},
                       {"DB_STARS_5", 7},
                       {"DB_STARS_9", 3}});
    struct Expected {
        int stage;
        bool starsShown;
        int full;
        bool badge;
    };
    const Expected cases[] = {{1, true, 3, false}, {2, true, 1, false}, {3, false, 0, true},
                              {4, true, 2, false}, {5, true, 3, false}, {6, false, 0, false},
                              {9, false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        const std::string button = "Btn" + std::to_string(c.stage);
        int full = 0;
        for (int i = 1; i <= 3; ++i) {
            const std::string star = button + "Star" + std::to_string(i);
            EXPECT_EQ(Active(star), c.starsShown) << star;
            full += Picture(star) == "star_full";
        }
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(Active(button + "Cleared"), c.badge);
    }
    // A damaged value is read as the nearest that means something, with a line, and kept as it is.
    EXPECT_TRUE(Logged("DB_STARS_5 7 is out of range: read as 3"));
    EXPECT_EQ(Stored("DB_STARS_5"), 7);
}

TEST_F(StageSelect, TenButtonsAPageOpenOnTheNewestStagesPageAndTurnLeft) {
    StagesAPage(10);
    Open("MenuLayer", {{"DB_MAX_STAGE_NO", 13}, {"DB_HELP_DONE", 1}});
    ExpectPage(11, 13);
    EXPECT_FLOAT_EQ(Alpha("BtnLeft"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("BtnRight"), 0.2f);
    // The dimmed arrow takes the press and does nothing.
    Click("BtnRight");
    Settle();
    EXPECT_EQ(Scenes(), std::vector<std::string>{"MenuLayer"});
    Click("BtnLeft");
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 1);
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuLayer", "MenuLayer"}));
    ExpectPage(1, 13);
    EXPECT_FLOAT_EQ(Alpha("BtnLeft"), 0.2f);
    EXPECT_FLOAT_EQ(Alpha("BtnRight"), 1.0f);
    // The page stays chosen until a stage starts.
    Click("Btn2");
    Settle();
    EXPECT_EQ(world->SceneName(), "Stage2");
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 0);
}

TEST_F(StageSelect, LeftThenRightWithinTheDelayReloadsOnceOnTheRightArrowsPage) {
    StagesAPage(7);  // three pages
    Open("MenuLayer", {{"DB_MAX_STAGE_NO", 21}, {"DB_MENU_PAGE", 2}});
    ExpectPage(8, 21);
    EXPECT_FLOAT_EQ(Alpha("BtnLeft"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("BtnRight"), 1.0f);
    Click("BtnLeft");
    RunFrames(2);
    Click("BtnRight");
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuLayer", "MenuLayer"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 3);
    ExpectPage(15, 21);
}

TEST_F(StageSelect, ProgressPastTheLastStageOpensOnTheLastPage) {
    // Past stage 20 the computed page would be 3 of 2.
    StagesAPage(10);
    Open("MenuLayer", {{"DB_MAX_STAGE_NO", 21}});
    ExpectPage(11, 21);
    EXPECT_FLOAT_EQ(Alpha("BtnRight"), 0.2f);
}

}  // namespace
