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
