// One stage from its first frame to its miss or its clear, through the real play screen.
#include "PlayFixture.h"
#include "effects/MojiManager.h"
#include "services/Util.h"

namespace {

using vorrel::Util;

// Takes a stage from boot to the screen that follows it and checks what decides the way: the
// script loaded, the miss or clear, the stored progress and the frame of the next scene. A test
// reaches the end by giving no input, by letting the bot play, or by calling Clear directly when
// only the consequences matter. Results are read from recorded sounds and scene events, so order
// and timing are checked together. Delays are counted at 60 frames a second, with one more frame
// for the scene to load.
class StageController : public PlayFixture {
  protected:
    bool Shown(const std::string& banner) const { return world->Find(banner)->ActiveInHierarchy(); }
    // Plays stage 1 with no input until the result screen has loaded.
    void MissStageOne() {
        BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
        // A failed ASSERT here leaves only this helper, so the calling test goes on and needs its
        // own checks on what it reads.
        ASSERT_TRUE(RunUntilScene("ResultLayer", 1200));
    }
};

struct ScreenCase {
    const char* screen;
    int stageNo;
    int records;
};

TEST_F(StageController, TheScreenNameGivesTheStageItsScriptAndTheStoredStageBeforeTheFirstFrame) {
    const ScreenCase cases[] = {{"Stage1", 1, 36}, {"Stage7", 7, 85}, {"Stage20", 20, 137}};
    for (const auto& c : cases) {
        // BootPlay would already run the first frame. Booting by hand lets the stage number and
        // the stored stage be checked before it, and the script's log line after it.
        Reset();
        ASSERT_TRUE(Boot(c.screen));
        EXPECT_EQ(Layer().GetStageNo(), c.stageNo) << c.screen;
        EXPECT_EQ(store.GetInt(Util::DB_STAGE_SELECT, 0), c.stageNo) << c.screen;
        Frame();
        EXPECT_TRUE(Logged("矢の総数 : " + std::to_string(c.records))) << c.screen;
        EXPECT_FALSE(Shown("MojiMiss"));
        EXPECT_FALSE(Shown("MojiClear"));
        // ActiveSelf reads the banner's own switch, so an inactive parent cannot make this pass.
        EXPECT_FALSE(world->Find("TestBanner")->ActiveSelf());
    }
}

TEST_F(StageController, ANameWithoutAStageNumberPlaysNothingAndKeepsTheStoredStage) {
    // The stored 4 differs from the screen's stage number 0, so an overwrite would show.
    BootPlay("Stage", {{Util::DB_STAGE_SELECT, 4}});
    RunFrames(300);
    EXPECT_EQ(Layer().GetStageNo(), 0);
    EXPECT_EQ(store.GetInt(Util::DB_STAGE_SELECT, 0), 4);
    EXPECT_TRUE(Logged("矢の総数 : 0"));
    EXPECT_TRUE(Events("spawn").empty());
}

TEST_F(StageController, TheFifthArrowInTheSwordsmanMissesTheStageAndTheResultFollows84FramesLater) {
    MissStageOne();
    const auto hits = SoundFrames("hit_s06");
    ASSERT_GE(hits.size(), 6u);  // arrows go on after the miss until the screen changes
    const auto misses = SoundFrames("fm007");
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0], hits[4]);
    // The move is asked for 1.4 s after the miss and the screen loads at the start of the next frame.
    EXPECT_EQ(SceneFrame("ResultLayer"), misses[0] + 84 + 1);
    // The default of 1 lets a missing key pass as well; a clear of stage 1 would have left 2.
    EXPECT_EQ(store.GetInt(Util::DB_MAX_STAGE_NO, 1), 1);
}

TEST_F(StageController, AfterAMissTheBannerShowsTheButtonsAreDeadAndAClearDoesNothing) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    ASSERT_TRUE(RunUntil([&] { return !SoundFrames("fm007").empty(); }, 1200));
    EXPECT_TRUE(Shown("MojiMiss"));
    EXPECT_FALSE(Shown("MojiClear"));
    EXPECT_EQ(GaugeLoss(), 1.0f);
    RunFrames(10);
    EXPECT_EQ(Pose(), 6);
    // Counted after the miss has sounded, so any swing or clear sound from the next two calls
    // would raise the number.
    const size_t sounds = Sounds().size();
    Click("BtnSwingLeft");
    Layer().Clear();
    EXPECT_EQ(Sounds().size(), sounds);
    EXPECT_FALSE(Shown("MojiClear"));
    // Asks for the key itself, since a default value could hide a write.
    EXPECT_FALSE(store.HasKey(Util::DB_MAX_STAGE_NO));
}

TEST_F(StageController, TheBotClearsStageOneAndTheStageSelectFollows) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    for (int i = 0; i < 3600 && world->SceneName() == "Stage1"; ++i) BotFrame();
    EXPECT_TRUE(SoundFrames("hit_s06").empty());
    EXPECT_EQ(SoundFrames("hit_s14").size(), 36u);
    const auto clears = SoundFrames("power32");
    ASSERT_EQ(clears.size(), 1u);
    // The last arrow is cut one second before the clear; the stage select is asked for 1.8 s after it
    // and loads after the move's own 0.15 s.
    EXPECT_EQ(SoundFrames("hit_s14").back() + 60, clears[0]);
    // 1.8 s is 108 frames and 0.15 s is 9; with the load, the stage select comes 118 frames after
    // the clear.
    EXPECT_EQ(SceneFrame("MenuLayer"), clears[0] + 108 + 9 + 1);
    EXPECT_EQ(store.GetInt(Util::DB_MAX_STAGE_NO, 0), 2);
    EXPECT_TRUE(SoundFrames("fm007").empty());
}

// The value expected after a clear is the larger of the stored one and the stage number plus one:
// stage 5 turns 5 into 6 but leaves 9 alone, and stage 20 gives 21.
struct ProgressCase {
    int stageNo;
    int storedBefore;  // 0: nothing stored yet
    int storedAfter;
    const char* nextScreen;
};

TEST_F(StageController, AClearRaisesTheHighestStageOnlyFromTheFrontAndStageTwentyLeadsToTheEnding) {
    const ProgressCase cases[] = {
        {1, 0, 2, "MenuLayer"},    {5, 5, 6, "MenuLayer"},     {5, 9, 9, "MenuLayer"},
        {20, 0, 21, "ClearLayer"}, {20, 21, 21, "ClearLayer"},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, int>> presets{{Util::DB_HELP_DONE, 1}};
        // For 0 the key is left out altogether, so the case runs with no stored progress rather
        // than a stored zero.
        if (c.storedBefore) presets.push_back({Util::DB_MAX_STAGE_NO, c.storedBefore});
        BootPlay("Stage" + std::to_string(c.stageNo), presets);
        // Called straight after the set-up frame, without playing the stage, so the delays below
        // count from this frame.
        Layer().Clear();
        const long long cleared = Now();
        EXPECT_EQ(store.GetInt(Util::DB_MAX_STAGE_NO, 1), c.storedAfter)
            << c.stageNo << " from " << c.storedBefore;
        EXPECT_TRUE(Shown("MojiClear"));
        ASSERT_TRUE(RunUntilScene(c.nextScreen, 200)) << c.stageNo;
        // 1.8 s, then the ending's own 0.01 s or the stage select's 0.15 s, then the load.
        const long long leave = std::string(c.nextScreen) == "ClearLayer" ? 1 : 9;
        EXPECT_EQ(SceneFrame(c.nextScreen), cleared + 108 + leave + 1) << c.stageNo;
    }
}

TEST_F(StageController, TheCelebrationIsThirteenSwingsAndEndsFacingRight) {
    BootPlay("Stage3", {{Util::DB_HELP_DONE, 1}});
    Click("BtnSwingLeft");
    Layer().Clear();
    // Long enough for the last swing at frame 72, yet short of frame 108, when the clear begins to
    // leave the screen.
    RunFrames(80);
    std::vector<std::string> swings;
    for (const auto& s : Sounds())
        if (s.rfind("swing25", 0) == 0) swings.push_back(s);
    ASSERT_EQ(swings.size(), 14u);  // the player's own swing, then the celebration
    const std::vector<std::string> celebration(swings.begin() + 1, swings.end());
    const std::vector<std::string> turn{"swing25_a", "swing25_b", "swing25_c"};
    for (size_t i = 0; i < celebration.size(); ++i) EXPECT_EQ(celebration[i], turn[i % 3]) << i;
    // 13 swings 0.09 s apart, each gap in whole frames: about 1.08 s in all.
    const auto aSwings = SoundFrames("swing25_a");
    // 0.09 s is 5.4 frames, so each gap takes 6. The first swing falls on the clear's own frame
    // and the thirteenth, again an a, 12 gaps or 72 frames later.
    EXPECT_EQ(aSwings.back() - SoundFrames("power32")[0], 12 * 6);
    EXPECT_EQ(Facing(), 1.0f);
    EXPECT_EQ(Pose(), 1);
}

TEST_F(StageController, ASwingButtonActsAtOnceDuringPlayAndTheDebugKeysStayOff) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    for (const char key : {'d', 'f', 'j', 'k'}) Key(key);
    EXPECT_TRUE(Sounds().empty());
    Click("BtnSwingUp");
    // Comparing the whole list shows both that the swing sounded on the current frame and that it
    // sounded once.
    EXPECT_EQ(SoundFrames("swing24_a"), (std::vector<long long>{Now()}));
    EXPECT_EQ(Pose(), 4);
}

TEST_F(StageController, OnAndroidTheBackKeyLeadsToTheResultInPlayAndAfterAClear) {
    engine::Options android;
    android.platform = engine::Platform::Android;
    for (const bool cleared : {false, true}) {
        BootPlay("Stage2", {{Util::DB_HELP_DONE, 1}}, android);
        if (cleared) Layer().Clear();
        // Thirty frames after a clear its move to the stage select, due after 108, is still
        // waiting. The back key has to overtake it, which is why MenuLayer must not have loaded.
        RunFrames(30);
        Back();
        const long long pressed = Now();
        ASSERT_TRUE(RunUntilScene("ResultLayer", 200)) << cleared;
        // Only the load frame passes here, whereas the give-up button takes 9 frames more.
        EXPECT_EQ(SceneFrame("ResultLayer"), pressed + 1) << cleared;
        EXPECT_TRUE(Events("quit").empty());
        EXPECT_EQ(SceneFrame("MenuLayer"), -1);
    }
}

TEST_F(StageController, OffAndroidTheBackKeyDoesNothing) {
    BootPlay("Stage2", {{Util::DB_HELP_DONE, 1}});
    Back();
    RunFrames(5);
    // Only the screen and the quit event are held here; the pause that this key switches is
    // covered by the pause tests.
    EXPECT_EQ(world->SceneName(), "Stage2");
    EXPECT_TRUE(Events("quit").empty());
}

TEST_F(StageController, TheGiveUpButtonClicksAndLeavesForTheResult) {
    BootPlay("Stage2", {{Util::DB_HELP_DONE, 1}});
    Click("BtnGiveUp");
    const long long pressed = Now();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"cursor27"}));
    ASSERT_TRUE(RunUntilScene("ResultLayer", 60));
    EXPECT_EQ(SceneFrame("ResultLayer"), pressed + 9 + 1);
}

TEST_F(StageController, GoNextStartsTheSameStageAgain) {
    BootPlay("Stage6", {{Util::DB_HELP_DONE, 1}});
    Layer().GoNext();
    RunFrames(12);
    // The first scene event is the boot itself, the second the restart.
    ASSERT_EQ(Events("scene").size(), 2u);
    EXPECT_EQ(Events("scene")[1]["name"], "Stage6");
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(StageController, EverySoundPlaysAtHalfVolumeAndNoneWhileMuted) {
    for (const int mute : {0, 1}) {
        BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}, {Util::DB_SOUND_MUTE, mute}});
        // A swing into nothing, then cuts, then a miss.
        Click("BtnSwingRight");
        // Ten seconds of bot play give the cuts; after that nobody presses anything, so the arrows
        // strike until the stage is missed.
        for (int i = 0; i < 600; ++i) BotFrame();
        ASSERT_TRUE(RunUntilScene("ResultLayer", 1200));
        // The muted run has already reached the result screen at this point, so muting silences
        // the stage without stopping it.
        if (mute) {
            EXPECT_TRUE(Events("sound").empty());
            continue;
        }
        for (const char* clip : {"swing25_c", "hit_s14", "hit_s06", "fm007"})
            EXPECT_FALSE(SoundFrames(clip).empty()) << clip;
        for (const auto& s : Events("sound")) EXPECT_EQ(s["volume"], 0.5) << s;
    }
}

}  // namespace
