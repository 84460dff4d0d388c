// What the player sees of the swordsman beyond his poses: a flinch when hit, an eased breath while
// idle, chips and sparks off a cut arrow. None of it moves him: his collider, and what sticks in
// him, stay where the rules put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayFixture.h"
#include "effects/Burst.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The tests set two things apart: what is drawn (picture, offset, scale and colour of the sprite
// renderer) and where he stands (his transform). Effects may change the first but not the second.
// The helpers look him up by name on each call, so a play screen must be booted first.
class SwordsmanLook : public PlayFixture {
  protected:
    engine::Object& Him() const { return *world->Find("PlayerObj"); }
    const engine::SpriteRenderer& Look() const { return *Him().Get<engine::SpriteRenderer>(); }
    // An arrow from the right at his height, as a stage's first arrow flies.
    void HitFromTheRight() {
        // The loss is compared with its value before this shot, not with zero, so the helper also
        // works for the second and later hits of a stage.
        const float before = GaugeLoss();
        Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
        ASSERT_TRUE(RunUntil([&] { return GaugeLoss() > before; }, 120));
    }
    // The comparison is exact on purpose: an effect that moved him and put him back with a
    // rounding error would fail.
    void ExpectUnmoved(const engine::Transform& rest) const {
        const engine::Transform& t = Him().Local();
        EXPECT_EQ(t.position.x, rest.position.x);
        EXPECT_EQ(t.position.y, rest.position.y);
        EXPECT_EQ(t.scale.x, rest.scale.x);
        EXPECT_EQ(t.scale.y, rest.scale.y);
        EXPECT_EQ(t.rotation, rest.rotation);
    }
};

TEST_F(SwordsmanLook, AHitMakesHimFlinchBackRedThenStandAsBeforeWithoutMovingHim) {
    BootPlay("Stage");
    // A copy, taken before the hit; a reference would follow the live transform and compare it
    // with itself.
    const engine::Transform rest = Him().Local();
    HitFromTheRight();
    EXPECT_EQ(Look().picture.name, "player_hurt");
    EXPECT_LT(Look().drawOffset.x, -0.05f) << "jolted back: he faces right";
    EXPECT_LT(Look().color.g, 0.7f) << "red";
    ExpectUnmoved(rest);
    // Half a second at 60 frames a second. Offset and colour must then be back at exactly 0 and 1,
    // so no trace of the flinch builds up over many hits.
    RunFrames(30);
    EXPECT_EQ(Look().picture.name, "player_idle");
    EXPECT_EQ(Look().drawOffset.x, 0);
    EXPECT_EQ(Look().color.g, 1);
    EXPECT_EQ(Look().color.b, 1);
    ExpectUnmoved(rest);
    EXPECT_EQ(Pose(), 0) << "the rules' pose was idle all along";
}

TEST_F(SwordsmanLook, ASwingDuringAFlinchShowsAtOnce) {
    BootPlay("Stage");
    HitFromTheRight();
    ASSERT_EQ(Look().picture.name, "player_hurt");
    // This is his first swing, so it takes the first side pose, whichever side it goes to.
    Click("BtnSwingLeft");
    EXPECT_EQ(Look().picture.name, "player_swing1");
}

TEST_F(SwordsmanLook, TheHitThatMissesTheStageShowsTheMissPoseAtOnceWithoutAFlinch) {
    BootPlay("Stage");
    // Five hits miss the stage. Each call waits for its own arrow to land, so the hits come one
    // after another.
    for (int hit = 1; hit <= 5; ++hit) {
        HitFromTheRight();
        RunFrames(20);
    }
    // Pose and picture agree here, unlike in a flinch, where player_hurt is drawn over pose 0.
    EXPECT_EQ(Pose(), 6);
    EXPECT_EQ(Look().picture.name, "player_miss");
    EXPECT_FALSE(Him().Get<engine::Animator>()->Holding());
}

TEST_F(SwordsmanLook, IdleHeBreathesSmoothlyWithHisFeetOnTheGround) {
    BootPlay("Stage");
    const engine::Transform rest = Him().Local();
    const float worldScale = std::abs(Him().WorldScale().y);
    // The feet start at values far out of range, so the first frame replaces both. last starts at
    // 1, the full size, so a jump on the first frame counts as a step too.
    float lowest = 1, highest = 0, feetLow = 1e9f, feetHigh = -1e9f, steepest = 0, last = 1;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames(1);
        const float s = Look().drawScale.y;
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
        steepest = std::max(steepest, std::abs(s - last));
        last = s;
        // The feet, 1.15 of his own units below his middle, as drawn.
        const float feet = Look().drawOffset.y - 1.15f * worldScale * s;
        // The offset has to make up for the scale. At a world scale of 1, shrinking from 1 to 0.99
        // would lift the feet by 1.15 * 0.01 = 0.0115, far over the 0.0001 allowed below, unless
        // the drawing is lowered by as much.
        feetLow = std::min(feetLow, feet);
        feetHigh = std::max(feetHigh, feet);
    }
    EXPECT_LT(lowest, 0.99f) << "he breathes";
    EXPECT_GT(highest, 0.999f);
    // The scale covers more than 0.009 between its two ends, so steps under 0.002 spread that
    // change over at least five frames.
    EXPECT_LT(steepest, 0.002f) << "eased, not stepped";
    EXPECT_LT(feetHigh - feetLow, 1e-4f) << "his feet stay put";
    ExpectUnmoved(rest);
}

TEST_F(SwordsmanLook, ACutArrowThrowsChipsThatSpreadAndFadeBeforeItGoes) {
    BootPlay("Stage");
    engine::Object* arrow = Shoot({2.6f, -1.16f, 0}, 180, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return InZone("HitRight", arrow); }, 120));
    engine::Object* chips = arrow->FindChild("CutChips");
    ASSERT_NE(chips, nullptr);
    ASSERT_GE(chips->Children().size(), 4u);
    // The distance of the farthest chip from the burst's own origin. It is measured in local
    // positions, so the arrow's flight does not add to it.
    const auto spread = [&] {
        float farthest = 0;
        for (const engine::Object* chip : chips->Children())
            farthest = std::max(farthest, std::hypot(chip->Local().position.x, chip->Local().position.y));
        return farthest;
    };
    Click("BtnSwingRight");
    ASSERT_TRUE(chips->Get<vorrel::Burst>()->Playing());
    for (const engine::Object* chip : chips->Children())
        EXPECT_GT(chip->Get<engine::SpriteRenderer>()->color.a, 0.9f) << "shown at the cut";
    RunFrames(8);
    EXPECT_GT(spread(), 0.2f) << "flung out";
    // Counted before the wait, so that the two checks below can tell whether anything was
    // destroyed during the burst or only after it.
    const size_t destroyed = Events("destroy").size();
    ASSERT_TRUE(RunUntil([&] { return !chips->Get<vorrel::Burst>()->Playing(); }, 60));
    EXPECT_EQ(Events("destroy").size(), destroyed) << "done while the arrow is still there";
    for (const engine::Object* chip : chips->Children())
        EXPECT_EQ(chip->Get<engine::SpriteRenderer>()->color.a, 0) << "faded out";
    // This check comes last because the chips belong to the arrow: once it is destroyed, their
    // pointers must not be used, and only the event count is read.
    EXPECT_TRUE(RunUntil([&] { return Events("destroy").size() > destroyed; }, 60)) << "the arrow goes too";
}

}  // namespace
