// An animator's clips by its parameter, and a clip held for a while over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class AnimatorTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(game->Boot("Animated"));
        figure = world->Find("Figure");
        animator = figure->Get<engine::Animator>();
        animator->SetInteger("st", 0);
    }
    // The pictures shown after each of the next `count` frames (3 frames a picture in the clips).
    std::vector<std::string> Shown(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            shown.push_back(figure->Get<engine::SpriteRenderer>()->picture.name);
        }
        return shown;
    }
    engine::Object* figure = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, AHeldClipShowsForItsFramesAndTheParametersClipRanOnUnderneath) {
    RunFrames(2);  // two frames into "rest_a"
    animator->Hold(10, 4);
    EXPECT_EQ(figure->Get<engine::SpriteRenderer>()->picture.name, "hurt_a") << "at once";
    EXPECT_TRUE(animator->Holding());
    const std::vector<std::string> expected{"hurt_a", "hurt_a", "hurt_b", "hurt_b",
                                            "rest_a", "rest_a", "rest_b"};
    // The rest clip ran on underneath: seven frames in when the hold ends, at its first picture again.
    EXPECT_EQ(Shown(7), expected);
    EXPECT_FALSE(animator->Holding());
}

TEST_F(AnimatorTest, AChangeOfTheParameterEndsAHoldAtOnceAndTheSameValueDoesNot) {
    animator->Hold(10, 30);
    animator->SetInteger("st", 0);
    EXPECT_EQ(figure->Get<engine::SpriteRenderer>()->picture.name, "hurt_a");
    EXPECT_TRUE(animator->Holding());
    animator->SetInteger("st", 1);
    EXPECT_EQ(figure->Get<engine::SpriteRenderer>()->picture.name, "swing");
    EXPECT_FALSE(animator->Holding());
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"swing", "swing"}));
}

TEST_F(AnimatorTest, HoldingAClipThatDoesNotExistLeavesTheParametersClip) {
    animator->Hold(99, 5);
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"rest_a", "rest_a", "rest_b", "rest_b"}));
}

}  // namespace
