// The swordsman through the real swing buttons: re-arm, poses and their sounds, facing, the return
// to idle and the miss pose.
#include "PlayFixture.h"
#include "play/Player.h"

namespace {

class Swordsman : public PlayFixture {
  protected:
    vorrel::Player& Him() { return *Find<vorrel::Player>("PlayerObj"); }
    // Presses the button, then waits `gap` frames.
    void Press(const std::string& button, int gap = 0) {
        Click(button);
        RunFrames(gap);
    }
};

TEST_F(Swordsman, APressDuringTheRearmTimeIsDroppedAndOneAfterItSwings) {
    struct Case {
        int gap;  // frames between the two presses
        size_t swings;
    };
    // The re-arm is 0.1 s: it ends in the timed calls of the sixth frame, after that frame's presses.
    const Case cases[] = {{3, 1}, {6, 1}, {7, 2}, {12, 2}};
    for (const auto& c : cases) {
        BootPlay("Stage");
        Press("BtnSwingRight", c.gap - 1);
        Press("BtnSwingRight", 20);
        EXPECT_EQ(Sounds().size(), c.swings) << c.gap;
    }
}

TEST_F(Swordsman, SideSwingsTakeTheirThreePosesAndSoundsInTurnAcrossBothSides) {
    BootPlay("Stage");
    const struct {
        const char* button;
        int pose;
        float facing;
        const char* sound;
    } swings[] = {{"BtnSwingRight", 1, 1, "swing25_c"},
                  {"BtnSwingLeft", 2, -1, "swing25_a"},
                  {"BtnSwingLeft", 3, -1, "swing25_b"},
                  {"BtnSwingRight", 1, 1, "swing25_c"}};
    for (const auto& s : swings) {
        Press(s.button);
        EXPECT_EQ(Pose(), s.pose) << s.button;
        EXPECT_EQ(Facing(), s.facing) << s.button;
        EXPECT_EQ(LastSound(), s.sound) << s.button;
        RunFrames(10);
    }
}

TEST_F(Swordsman, ASwingThatCutsPlaysNoSwingSoundButStillCountsItsVariant) {
    BootPlay("Stage");
    Shoot({2.6f, -1.16f, 0}, 180, 2.0f);
    ASSERT_TRUE(RunUntil([&] { return !Zone("HitRight").Arrows().empty(); }, 60));
    Press("BtnSwingRight", 10);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"hit_s14"}));
    Press("BtnSwingRight");
    EXPECT_EQ(Pose(), 2);
    EXPECT_EQ(LastSound(), "swing25_a");
}

TEST_F(Swordsman, UpSwingsAlternateTheirPoseAndSoundAndMirrorHimOnlyWhileASwingShows) {
    BootPlay("Stage");
    Press("BtnSwingLeft", 40);  // facing left, back to idle
    Press("BtnSwingUp", 18);    // from idle: the facing stays
    EXPECT_EQ(Facing(), -1.0f);
    Press("BtnSwingUp", 42);  // 0.3 s later: mirrored
    EXPECT_EQ(Facing(), 1.0f);
    Press("BtnSwingUp");  // 0.7 s later, after the return to idle: not mirrored
    EXPECT_EQ(Facing(), 1.0f);
    EXPECT_EQ(Pose(), 4);
    const std::vector<std::string> expected{"swing25_c", "swing24_a", "swing24_c", "swing24_a"};
    EXPECT_EQ(Sounds(), expected);
}

TEST_F(Swordsman, HeReturnsToIdleSixTenthsOfASecondAfterHisLastSwing) {
    BootPlay("Stage");
    Press("BtnSwingLeft", 20);
    Press("BtnSwingRight");
    const long long last = Now();
    RunUntil([&] { return Now() == last + 35; });
    EXPECT_EQ(Pose(), 2);
    Frame();
    EXPECT_EQ(Pose(), 0);
    EXPECT_EQ(Facing(), 1.0f);
}

TEST_F(Swordsman, AMissJustAfterASwingFlickersToIdleForThreeFramesAndComesBack) {
    BootPlay("Stage");
    Press("BtnSwingRight");
    const long long swing = Now();
    RunFrames(18);
    Him().Miss();
    EXPECT_EQ(Pose(), 6);
    std::vector<int> poses;
    while (Now() < swing + 41) {
        Frame();
        poses.push_back(Pose());
    }
    // Frames swing+36 .. swing+41: the pending return to idle at +36, the miss pose again 0.05 s later.
    const std::vector<int> tail(poses.end() - 6, poses.end());
    EXPECT_EQ(tail, (std::vector<int>{0, 0, 0, 6, 6, 6}));
    EXPECT_EQ(poses[16], 6);  // swing+35
}

}  // namespace
