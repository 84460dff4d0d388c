// Arrows on the real play screen: sticking in the swordsman or the tree, being cut, fading away,
// the ten-second limit, and the last arrow's report.
#include "PlayFixture.h"

namespace {

// Shoots arrows into the "Stage" scene one at a time and follows each to its end: stuck in the
// swordsman, stuck in the tree, cut, or flown past its limit. Each test boots the scene before it
// shoots, then steps frames and compares frame numbers from the recorded sound and destroy events.
// An arrow's object is read only while it still exists. What comes later, such as its removal, is
// read from the events.
class Arrow : public PlayFixture {
  protected:
    vorrel::ArrowObj& Of(engine::Object* arrow) { return *arrow->Get<vorrel::ArrowObj>(); }
    float Alpha(engine::Object* arrow) { return arrow->Get<engine::SpriteRenderer>()->color.a; }
    long long DestroyFrame() const {
        const auto destroys = Events("destroy");
        return destroys.empty() ? -1 : destroys[0]["frame"].get<long long>();
    }
};

// The picture is still opaque at hit + 48, the fade first shows at hit + 49, and the arrow is
// destroyed at hit + 99.
TEST_F(Arrow, AnArrowInTheSwordsmanSticksCostsAFifthAndFadesAfterFiftyFrames) {
    BootPlay("Stage");
    engine::Object* arrow = Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return !SoundFrames("hit_s06").empty(); }, 120));
    const long long hit = Now();
    EXPECT_EQ(arrow->Parent(), world->Find("PlayerObj"));
    EXPECT_FLOAT_EQ(GaugeLoss(), 0.2f);
    const engine::Vec3 stuck = arrow->Position();
    // The swordsman turns: the arrow turns with him, mirrored about his centre.
    RunFrames(10);
    Click("BtnSwingLeft");
    // Negating x is the mirror image only because his centre lies at x = 0.
    EXPECT_NEAR(arrow->Position().x, -stuck.x, 1e-4);
    EXPECT_NEAR(arrow->Position().y, stuck.y, 1e-4);
    EXPECT_TRUE(SoundFrames("hit_s14").empty());
    // The condition tests for equality, so the steps above must use fewer than 48 frames; once
    // that frame has passed it can't come true.
    RunUntil([&] { return Now() == hit + 48; });
    EXPECT_EQ(Alpha(arrow), 1.0f);
    Frame();
    EXPECT_LT(Alpha(arrow), 1.0f);
    // Runs from hit + 49 to hit + 109, ten frames past the removal, so that a second hit sound or
    // a second charge to the gauge would show below.
    RunFrames(60);
    EXPECT_EQ(DestroyFrame(), hit + 99);
    EXPECT_EQ(SoundFrames("hit_s06").size(), 1u);
    EXPECT_FLOAT_EQ(GaugeLoss(), 0.2f);
}

// A swing into a zone that holds only an arrow already stuck in him cuts nothing new, so it is
// heard as a swing (the first side swing's sound), never a dead press.
TEST_F(Arrow, AStuckArrowStillInAZoneIsNotCutAndItsSwingIsHeard) {
    BootPlay("Stage");
    Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return !SoundFrames("hit_s06").empty(); }, 120));
    RunFrames(10);
    // Without an arrow in the zone, the swing below would prove nothing about stuck ones.
    ASSERT_EQ(Zone("HitRight").Arrows().size(), 1u);
    Click("BtnSwingRight");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"hit_s06", "swing25_c"}));
    // The swing leaves the zone's list empty although no cut was heard.
    EXPECT_TRUE(Zone("HitRight").Arrows().empty());
}

TEST_F(Arrow, AnArrowInTheTreeSticksWhereItIsAndCostsNothing) {
    BootPlay("Stage");
    engine::Object* arrow = Shoot({-4, 0.4f, 0}, 0, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return !SoundFrames("wood05").empty(); }, 120));
    const engine::Vec3 stuck = arrow->Position();
    RunFrames(20);
    // With no parent, the arrow isn't carried along when the swordsman turns, unlike one stuck in
    // him.
    EXPECT_EQ(arrow->Parent(), nullptr);
    EXPECT_EQ(arrow->Position().x, stuck.x);
    EXPECT_EQ(GaugeLoss(), 0.0f);
    EXPECT_LT(stuck.x, -2.0f);
}

// The launch angle in degrees and the sideways speed expected after the cut.
struct CutCase {
    float angle, vx;
};

// Arrows flying left (180, 190) are thrown back to the right. Those flying right (0, 350) go left,
// and so do the vertical ones (90, 270), which have no side to return to.
TEST_F(Arrow, ACutArrowBouncesBackUpwardsAndIsGoneOnItsTwentiethFrame) {
    const CutCase cases[] = {{180, 0.3f}, {0, -0.3f}, {90, -0.3f}, {270, -0.3f}, {350, -0.3f}, {190, 0.3f}};
    for (const auto& c : cases) {
        // A fresh boot for each angle keeps the sound and destroy records to that one arrow.
        BootPlay("Stage");
        engine::Object* arrow = Shoot({0, 3, 0}, c.angle, 0.5f);
        Of(arrow).BreakArrow();
        const long long cut = Now();
        EXPECT_EQ(arrow->Get<engine::SpriteRenderer>()->picture.name, "arrow_break") << c.angle;
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"hit_s14"})) << c.angle;
        Frame();
        const engine::Vec2 v = arrow->Get<engine::RigidBody2D>()->Velocity();
        EXPECT_FLOAT_EQ(v.x, c.vx) << c.angle;
        EXPECT_FLOAT_EQ(v.y, 0.7f) << c.angle;
        // A second cut, one frame later, must change nothing: no second sound, and the removal
        // still counts from the first cut, at cut + 20 and not cut + 21.
        Of(arrow).BreakArrow();
        EXPECT_EQ(Sounds().size(), 1u) << c.angle;
        RunFrames(25);
        EXPECT_EQ(DestroyFrame(), cut + 20) << c.angle;
    }
}

TEST_F(Arrow, AFlyingArrowIsRemovedTenSecondsAfterItsLaunchAndNoOtherIs) {
    BootPlay("Stage");
    const long long shot = Now();
    Shoot({0, 3, 0}, 90, 2.5f);                        // away from everything
    engine::Object* cut = Shoot({0, 4, 0}, 90, 2.5f);  // cut at once, its fade ends long before
    Of(cut).BreakArrow();
    RunFrames(700);
    const auto destroys = Events("destroy");
    // Exactly two: the cut arrow goes first, when its fade ends, and isn't removed again when its
    // own ten seconds would be up. The flying one follows at shot + 600, ten seconds at 60 frames
    // each.
    ASSERT_EQ(destroys.size(), 2u);
    EXPECT_EQ(destroys[1]["frame"], shot + 600);
}

TEST_F(Arrow, TheLastArrowReportsTheEndOfTheScriptWhenItSticksOrIsCutButNotWhenItFliesAway) {
    struct Case {
        engine::Vec3 from;
        float angle;
        bool cut;
        bool clears;
    };
    const Case cases[] = {{{-4, 0.4f, 0}, 0, false, true},  // into the tree
                          {{2.6f, -1.16f, 0}, 180, false, true},
                          {{0, 3, 0}, 90, true, true},
                          {{0, 3, 0}, 90, false, false}};
    for (const auto& c : cases) {
        BootPlay("Stage");
        engine::Object* arrow = Shoot(c.from, c.angle, 2.5f);
        Of(arrow).LastArrow();
        if (c.cut) Of(arrow).BreakArrow();
        // Longer than the 600-frame flight limit plus the 60-frame wait before the report, so a
        // report from the arrow that flies away would be caught too.
        RunFrames(720);
        const auto clears = SoundFrames("power32");
        ASSERT_EQ(clears.size(), c.clears ? 1u : 0u) << c.angle << " cut " << c.cut;
        if (!c.clears) continue;
        // The sound that marks the arrow's end: the cut, the tree for the arrow starting at x =
        // -4, or else the swordsman. The report follows 60 frames later.
        const auto ends = SoundFrames(c.cut ? "hit_s14" : c.from.x < 0 ? "wood05" : "hit_s06");
        EXPECT_EQ(clears[0], ends.at(0) + 60);
    }
}

}  // namespace
