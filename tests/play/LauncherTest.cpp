// The launcher on the real play screen: when and where each arrow of a script starts.
#include <cmath>

#include "PlayFixture.h"
#include "play/Haikei.h"
#include "services/Util.h"

namespace {

using vorrel::Util;

// Runs the play screen frame by frame and compares the recorded spawn events and the arrows'
// bodies with frame numbers and velocities worked out by hand at 60 frames a second. The stage
// tests let the script launch, with the bot playing where the stage has to last to its end, while
// the flight test shoots its own arrows on the screen without a script. Every boot starts a new
// run, so a loop judges each case on its own.
class Launcher : public PlayFixture {};

TEST_F(Launcher, StageOneLaunchesItsThirtySixArrowsFromOneSecondAfterSetUpToTheLastAt43Point7Seconds) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    const long long setUp = Now();
    // The bot keeps the stage from being missed, which would change the screen before the last
    // launch. The limit of 3600 frames is 60 s, well beyond 43.7 s.
    for (int i = 0; i < 3600 && world->SceneName() == "Stage1"; ++i) BotFrame();
    const auto spawns = Events("spawn");
    ASSERT_EQ(spawns.size(), 36u);
    EXPECT_EQ(spawns[0]["frame"], setUp + 60);
    EXPECT_EQ(spawns[0]["x"], 4.0);
    // The height is narrowed to float first because -1.16 has no exact binary form; 4 and 180 do,
    // so those compare directly.
    EXPECT_FLOAT_EQ(spawns[0]["y"].get<float>(), -1.16f);
    EXPECT_EQ(spawns[0]["angle"], 180.0);
    // Every wait of stage 1 is a whole number of frames, so the last launch is exactly on time.
    EXPECT_EQ(spawns.back()["frame"], setUp + std::lround(43.7 * 60));
    EXPECT_EQ(spawns.back()["x"], 4.0);
    EXPECT_EQ(spawns.back()["angle"], 180.0);
}

TEST_F(Launcher, AnArrowFliesAlongItsAngleAtItsSpeed) {
    struct Case {
        float angle, speed, vx, vy;
    };
    // For 230 degrees the velocity is 2.5 * cos = -1.607 and 2.5 * sin = -1.915.
    const Case cases[] = {{180, 2.5f, -2.5f, 0}, {230, 2.5f, -1.607f, -1.915f}, {0, 6.6f, 6.6f, 0}};
    for (const auto& c : cases) {
        BootPlay("Stage");
        const engine::Object* arrow = Shoot({4, 3.9f, 0}, c.angle, c.speed);
        const engine::Vec3 from = arrow->Position();
        RunFrames(30);
        const engine::Vec2 v = arrow->Get<engine::RigidBody2D>()->Velocity();
        EXPECT_NEAR(v.x, c.vx, 1e-3) << c.angle;
        EXPECT_NEAR(v.y, c.vy, 1e-3) << c.angle;
        // Thirty frames are half a second, so the arrow has moved by half its velocity.
        EXPECT_NEAR(arrow->Position().x - from.x, c.vx * 0.5f, 1e-3) << c.angle;
        EXPECT_NEAR(arrow->Position().y - from.y, c.vy * 0.5f, 1e-3) << c.angle;
        EXPECT_FLOAT_EQ(arrow->Rotation(), c.angle);
    }
}

TEST_F(Launcher, StageTwentyLaunchesTwoArrowsOneHundredthOfASecondApartOnConsecutiveFrames) {
    BootPlay("Stage20", {{Util::DB_HELP_DONE, 1}});
    EXPECT_TRUE(Logged("矢の総数 : 137"));
    RunFrames(200);
    const auto spawns = Events("spawn");
    ASSERT_GE(spawns.size(), 5u);
    // Records 1 to 4: three from the right 0.3 s apart, one from the left 0.57 s later, the next 0.01 s
    // after.
    EXPECT_EQ(spawns[1]["frame"].get<long long>() - spawns[0]["frame"].get<long long>(), 18);
    // 0.57 s is 34.2 frames, so the launch falls on the 35th.
    EXPECT_EQ(spawns[3]["frame"].get<long long>() - spawns[2]["frame"].get<long long>(), 35);
    EXPECT_EQ(spawns[4]["frame"].get<long long>() - spawns[3]["frame"].get<long long>(), 1);
    EXPECT_EQ(spawns[3]["x"], -4.0);
}

TEST_F(Launcher, AStageNumberOutsideTheTableBuildsNothingAndLaunchesNothing) {
    // The nearest numbers on either side of stages 1 to 20.
    for (const int stageNo : {0, 21}) {
        BootPlay("Stage");
        Find<vorrel::Haikei>("GameCanvas")->SetStageNo(stageNo);
        RunFrames(180);
        EXPECT_TRUE(Events("spawn").empty()) << stageNo;
        EXPECT_TRUE(Logged("矢の総数 : 0")) << stageNo;
    }
}

TEST_F(Launcher, LaunchesGoOnAfterAMissUntilTheScreenChanges) {
    BootPlay("Stage1", {{Util::DB_HELP_DONE, 1}});
    ASSERT_TRUE(RunUntilScene("ResultLayer", 1200));
    const long long miss = SoundFrames("fm007").at(0);
    const long long result = SceneFrame("ResultLayer");
    long long after = 0;
    for (const auto& s : Events("spawn")) {
        EXPECT_LT(s["frame"].get<long long>(), result);
        // A launch on the very frame of the miss does not count as a later one.
        if (s["frame"].get<long long>() > miss) ++after;
    }
    EXPECT_GE(after, 1);
}

}  // namespace
