// The play screen's pause, its HUD and the feedback of hits and cuts, on the real Stage1 screen:
// none of it may move a rule's timing.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "effects/Flash.h"
#include "effects/HudPlace.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"
#include "play/GameLayer.h"
#include "play/PauseMenu.h"
#include "play/StageHud.h"
#include "services/Util.h"

namespace {

class PauseAndHud : public PlayFixture {
  protected:
    std::vector<long long> Spawns() const { return FramesOf("spawn", "object", "ArrowObj"); }
    bool OverlayShown() const { return world->Find("PauseOverlay")->ActiveInHierarchy(); }
    // The number the count before play shows, or "hidden".
    std::string Count() const {
        const engine::Object* count = world->Find("ResumeCount");
        return count->ActiveInHierarchy() ? count->Get<engine::UiImage>()->picture.name : "hidden";
    }
};

constexpr int COUNT = vorrel::PauseMenu::COUNT_FROM * vorrel::PauseMenu::COUNT_FRAMES;

// Paused for two seconds, the stage's arrows come two seconds and the count later; the swing
// buttons wait too, through the count.
TEST_F(PauseAndHud, PauseStopsGameTimeUnderTheOverlayAndResumeGoesOnWhereItStopped) {
    BootPlay("Stage1");
    RunFrames(50);
    Click("BtnPause");
    EXPECT_TRUE(world->Paused());
    EXPECT_TRUE(OverlayShown());
    const long long pausedAt = Now();
    RunFrames(120);
    EXPECT_TRUE(Spawns().empty()) << "the first arrow is due one second in";
    Click("BtnSwingLeft");
    EXPECT_EQ(Pose(), 0) << "no swing while paused";
    Click("BtnResume");
    const long long resumedAt = Now();
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(world->Paused()) << "time stands still through the count";
    EXPECT_EQ(Count(), "digit_3");
    Click("BtnSwingLeft");
    EXPECT_EQ(Pose(), 0) << "no swing during the count";
    ASSERT_TRUE(RunUntil([&] { return Count() == "digit_2"; }, COUNT));
    ASSERT_TRUE(RunUntil([&] { return Count() == "digit_1"; }, COUNT));
    ASSERT_TRUE(RunUntil([&] { return !world->Paused(); }, COUNT));
    EXPECT_EQ(Now() - resumedAt, COUNT);
    EXPECT_EQ(Count(), "hidden");
    const long long pause = Now() - pausedAt;
    RunFrames(60);
    ASSERT_EQ(Spawns().size(), 1u);
    EXPECT_EQ(Spawns()[0], 61 + pause);
}

// A pause during the count brings the overlay back, time still stopped; resuming counts anew.
TEST_F(PauseAndHud, APauseDuringTheCountReturnsToTheOverlay) {
    BootPlay("Stage1");
    RunFrames(30);
    Click("BtnPause");
    Click("BtnResume");
    RunFrames(50);
    Back();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Count(), "hidden");
    RunFrames(COUNT);
    EXPECT_TRUE(world->Paused()) << "the count ran no further";
    Back();
    const long long resumedAt = Now();
    EXPECT_EQ(Count(), "digit_3");
    ASSERT_TRUE(RunUntil([&] { return !world->Paused(); }, 2 * COUNT));
    EXPECT_EQ(Now() - resumedAt, COUNT);
    EXPECT_EQ(FramesOf("sound", "clip", "cursor27").size(), 4u) << "pause, resume, pause, resume";
}

TEST_F(PauseAndHud, GivingUpFromThePauseLeavesForTheResultAsTheFlagDoes) {
    BootPlay("Stage1");
    RunFrames(30);
    Click("BtnPause");
    Click("BtnGiveUpPaused");
    EXPECT_FALSE(world->Paused());
    ASSERT_TRUE(RunUntilScene("ResultLayer", 60));
    EXPECT_EQ(FramesOf("sound", "clip", "cursor27").size(), 2u) << "pause and give up each click";
}

// Called away (another window, a hidden tab), a stage in play comes back under the pause
// overlay without a click; one already decided leaves as it would have.
TEST_F(PauseAndHud, AnInterruptedStageComesBackPausedUnlessItIsOver) {
    struct Case {
        std::string name;
        int arrowsIn;  // arrows that stick in him before the interruption (5: the stage is missed)
        bool pauses;
    };
    for (const Case& c : {Case{"in play", 0, true}, Case{"missed", 5, false}}) {
        SCOPED_TRACE(c.name);
        BootPlay("Stage1");
        RunFrames(50);
        if (c.arrowsIn) {
            auto* stage = Find<vorrel::GameLayer>("GameCamera");
            ASSERT_NE(stage, nullptr);
            for (int i = 0; i < c.arrowsIn; ++i) stage->ArrowStuck(true);
            RunFrames(1);
        }
        const size_t clicks = FramesOf("sound", "clip", "cursor27").size();
        world->NotifyInterrupted();
        EXPECT_EQ(world->Paused(), c.pauses);
        EXPECT_EQ(OverlayShown(), c.pauses);
        EXPECT_EQ(FramesOf("sound", "clip", "cursor27").size(), clicks) << "nobody pressed a button";
        if (c.pauses) {
            Click("BtnResume");
            EXPECT_TRUE(RunUntil([&] { return !world->Paused(); }, 2 * COUNT))
                << "the stage went on after the count";
        } else {
            EXPECT_TRUE(RunUntilScene("ResultLayer", 120));
        }
    }
}

struct EscapeCase {
    engine::Platform platform;
    bool pauses;
};

// On the desktop Escape pauses and resumes; on Android the back key gives up, as before.
TEST_F(PauseAndHud, EscapePausesAndResumesOnTheDesktopOnly) {
    for (const EscapeCase c :
         {EscapeCase{engine::Platform::Desktop, true}, {engine::Platform::Android, false}}) {
        engine::Options opts;
        opts.platform = c.platform;
        BootPlay("Stage1", {}, opts);
        RunFrames(20);
        Back();
        EXPECT_EQ(world->Paused(), c.pauses);
        if (c.pauses) {
            Back();
            EXPECT_FALSE(OverlayShown());
            EXPECT_TRUE(RunUntil([&] { return !world->Paused(); }, COUNT)) << "after the count";
        } else {
            EXPECT_TRUE(RunUntilScene("ResultLayer", 5));
        }
    }
}

// Every arrow of the stage moves the bar; the "STAGE N" label shows the stage played.
TEST_F(PauseAndHud, TheProgressBarCountsEveryArrowDealtWith) {
    BootPlay("Stage3");
    auto* hud = Find<vorrel::StageHud>("StageHud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Total(), 47);
    EXPECT_EQ(world->Find("StageOnes")->Get<engine::SpriteRenderer>()->picture.name, "digit_3");
    EXPECT_FALSE(world->Find("StageTens")->ActiveInHierarchy());
    EXPECT_EQ(hud->DealtWith(), 0);
    ASSERT_TRUE(RunUntil([&] {
        BotFrame();
        return !SoundFrames("power32").empty();
    }));
    EXPECT_EQ(hud->DealtWith(), 47) << "by the clear, every arrow has been cut or has struck";
    EXPECT_FLOAT_EQ(world->Find("ProgressFill")->Local().scale.x, 1);
}

// The result screen names the stage left and the arrows cut in it (one cut sound each) of the
// stage's arrows.
TEST_F(PauseAndHud, TheResultNamesTheStageAndTheArrowsCutOfTheStagesArrows) {
    BootPlay("Stage3");
    ASSERT_TRUE(RunUntil([&] {
        BotFrame();
        return SoundFrames("hit_s14").size() >= 12;
    }));
    Click("BtnGiveUp");
    const size_t cut = SoundFrames("hit_s14").size();
    ASSERT_TRUE(RunUntilScene("ResultLayer", 30));
    Frame();
    EXPECT_EQ(Figures("ResultStage", 2), "3");
    EXPECT_EQ(Figures("ResultCutOf", 7), std::to_string(cut) + "/47");
}

// The hit shows: a red flash, the camera jolts, the lost segment flashes light, on the frame the
// gauge loses its fifth.
TEST_F(PauseAndHud, AHitFlashesJoltsAndDrainsTheGauge) {
    BootPlay("Stage");
    Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return GaugeLoss() > 0; }, 120));
    EXPECT_GT(Find<vorrel::Flash>("HitFlash")->Alpha(), 0.3f);
    EXPECT_GT(world->Find("GameCamera")->Position().y, 0);
    EXPECT_GT(world->Find("GageDrainBar")->Get<vorrel::Flash>()->Alpha(), 0.9f);
    EXPECT_FLOAT_EQ(world->Find("GageDrain")->Local().scale.x, 0.2f);
    RunFrames(40);
    EXPECT_EQ(Find<vorrel::Flash>("HitFlash")->Alpha(), 0);
    EXPECT_EQ(world->Find("GameCamera")->Position().y, 0);
}

struct Shape {
    int width, height;
};

// The gauge and the pause and give-up buttons sit below the banner's real bottom edge, from a 9:21
// phone to a 3:4 tablet.
TEST_F(PauseAndHud, TheHudSitsBelowTheBannerOnEveryShape) {
    for (const Shape s : {Shape{900, 2100}, Shape{1080, 1920}, Shape{1536, 2048}, Shape{1170, 2532}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Reset();
        game->SetScreenSize(s.width, s.height);
        ASSERT_TRUE(Boot("Stage1"));
        Frame();
        const engine::View view = engine::CurrentView(*world);
        const engine::Vec2 canvas = view.CanvasSize();
        const float bannerBottom = canvas.y / 2 - vorrel::HudPlace::BannerBottom(view);
        for (const char* button : {"BtnPause", "BtnGiveUp"}) {
            engine::CanvasRect r;
            ASSERT_TRUE(engine::WidgetRect(view, *world->Find(button), r));
            EXPECT_LE(r.centre.y + r.size.y / 2, bannerBottom) << button;
            EXPECT_LE(std::abs(r.centre.x) + r.size.x / 2, canvas.x / 2) << button;
        }
        // The gauge frame is 40 design pixels tall, centred on its object.
        const float gaugeTop = (world->Find("GageFrame")->Position().y - view.cameraPosition.y) * 100 + 20;
        EXPECT_LE(gaugeTop, bannerBottom);
        EXPECT_GT(gaugeTop, bannerBottom - 60) << "right under it, not lost lower down";
    }
}

}  // namespace
