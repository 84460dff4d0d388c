// The life gauge, the combo counter, the word banners and the digit, on the real play screen.
#include <cmath>

#include "PlayFixture.h"
#include "effects/MojiManager.h"
#include "effects/NumManager.h"
#include "play/ComboManager.h"
#include "play/Manager.h"

namespace {

// Checks the parts of the play screen that show the player's state. The gauge test lets the
// stage's own arrows strike, while the others call the combo, banner and digit components
// directly. Banner sizes are sampled once a frame, so a banner must be shown just before its
// samples are taken, and every expected list starts with the first frame after that call.
class GaugeAndBanner : public PlayFixture {
  protected:
    vorrel::MojiManager& Banner(const char* name) { return *Find<vorrel::MojiManager>(name); }
    float Scale(const char* name) { return world->Find(name)->Local().scale.x; }
    // The banner's scale after each of `frames` frames.
    std::vector<float> PopUp(const char* name, int frames) {
        std::vector<float> scales;
        for (int i = 0; i < frames; ++i) {
            Frame();
            scales.push_back(Scale(name));
        }
        return scales;
    }
    static void ExpectScales(const std::vector<float>& got, const std::vector<float>& expected) {
        // Stops before the loop when the lengths differ, as the loop indexes both lists by the
        // length of the first.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << "frame " << i + 1;
    }
};

TEST_F(GaugeAndBanner, EachStuckArrowDarkensAFifthAndTheFifthMissesTheStageInTheSameFrame) {
    BootPlay("Stage1");
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (size_t hit = 0; hit < 6; ++hit) {
        // Hits count from 0 here: at hit = 4 this waits for the fifth hit sound.
        ASSERT_TRUE(RunUntil([&] { return SoundFrames("hit_s06").size() > hit; }, 400));
        EXPECT_FLOAT_EQ(GaugeLoss(), expected[hit]) << hit + 1;
        EXPECT_EQ(SoundFrames("fm007").size(), hit >= 4 ? 1u : 0u) << hit + 1;
        EXPECT_EQ(world->Find("GageBlack")->Local().scale.y, 1.0f);
    }
    EXPECT_EQ(SoundFrames("fm007")[0], SoundFrames("hit_s06")[4]);
}

// The count works, two up and then back to zero on a miss, while the picture stays fully
// transparent.
TEST_F(GaugeAndBanner, TheGaugeStartsFullAndTheComboPictureStaysHidden) {
    BootPlay("Stage2");
    EXPECT_EQ(GaugeLoss(), 0.0f);
    auto& combo = *Find<vorrel::ComboManager>("Combo");
    combo.Add();
    combo.Add();
    EXPECT_EQ(combo.Count(), 2);
    combo.Miss();
    EXPECT_EQ(combo.Count(), 0);
    RunFrames(5);
    EXPECT_EQ(world->Find("Combo")->Get<engine::SpriteRenderer>()->color.a, 0.0f);
}

// It grows by 0.03 a frame and then shrinks by 0.02 a frame to 1.17. From 1.0, nine steps reach
// 1.27 and five lead back down.
TEST_F(GaugeAndBanner, ABannerPopsUpToItsPeakAndSettlesAtOnePointOneSeven) {
    BootPlay("Stage");
    Banner("MojiClear").DispMoji();
    ExpectScales(PopUp("MojiClear", 16), {1.03f, 1.06f, 1.09f, 1.12f, 1.15f, 1.18f, 1.21f, 1.24f, 1.27f,
                                          1.25f, 1.23f, 1.21f, 1.19f, 1.17f, 1.17f, 1.17f});
    // Shown again from its resting size it grows and settles once more.
    Banner("MojiClear").DispMoji();
    // Growth goes on at 1.26 but ends at 1.27 in the first run, so the peak depends on the start:
    // from 1.17, four steps reach 1.29, and six lead back to 1.17.
    ExpectScales(PopUp("MojiClear", 11),
                 {1.20f, 1.23f, 1.26f, 1.29f, 1.27f, 1.25f, 1.23f, 1.21f, 1.19f, 1.17f, 1.17f});
}

TEST_F(GaugeAndBanner, ABannerHiddenWhileGrowingStandsStillAndRestartsFromOne) {
    BootPlay("Stage");
    Banner("MojiMiss").DispMoji();
    RunFrames(3);
    Banner("MojiMiss").HideMoji();
    // Checked before another frame runs: hiding flattens the banner at once.
    EXPECT_EQ(world->Find("MojiMiss")->Local().scale.z, 0.0f);
    RunFrames(5);
    EXPECT_EQ(Scale("MojiMiss"), 1.0f);
    EXPECT_FALSE(world->Find("MojiMiss")->ActiveSelf());
    Banner("MojiMiss").DispMoji();
    // Three frames had brought it to 1.09. Had hiding kept that size, the first value here would
    // be 1.12.
    ExpectScales(PopUp("MojiMiss", 2), {1.03f, 1.06f});
}

TEST_F(GaugeAndBanner, ADigitShowsOnlyZeroToNineAndItsCountingStopsAtBothEnds) {
    BootPlay("Stage");
    engine::Object* object = world->CreateObject("Digit");
    auto* sprite = object->Add<engine::SpriteRenderer>();
    auto* digit = object->Add<vorrel::NumManager>();
    // The ten pictures are separate fields; the array lets the loop name each after its digit.
    engine::Picture* pictures[] = {&digit->_img0, &digit->_img1, &digit->_img2, &digit->_img3, &digit->_img4,
                                   &digit->_img5, &digit->_img6, &digit->_img7, &digit->_img8, &digit->_img9};
    for (int i = 0; i < 10; ++i) pictures[i]->name = "digit_" + std::to_string(i);
    // Set directly, without ChangeNum, so the picture below must come from the component's first
    // frame.
    digit->_no = 7;
    Frame();
    EXPECT_EQ(sprite->picture.name, "digit_7");
    // One call on the digit, then the number and picture expected. Each step starts from the
    // number the last one left, so their order matters.
    struct Step {
        void (*act)(vorrel::NumManager&);
        int no;
        const char* picture;
    };
    // ChangeNum stores any number, but outside 0 to 9 the old picture stays. Counting corrects
    // only the end it moves towards: 12 counts down to 11, yet counting up from 11 gives 9; -3
    // counts up to -2, yet counting down from -2 gives 0.
    const Step steps[] = {
        {[](vorrel::NumManager& d) { d.ChangeNum(9); }, 9, "digit_9"},
        {[](vorrel::NumManager& d) { d.AddNum(); }, 9, "digit_9"},
        {[](vorrel::NumManager& d) { d.ChangeNum(12); }, 12, "digit_9"},
        {[](vorrel::NumManager& d) { d.DecNum(); }, 11, "digit_9"},
        {[](vorrel::NumManager& d) { d.AddNum(); }, 9, "digit_9"},
        {[](vorrel::NumManager& d) { d.ChangeNum(0); }, 0, "digit_0"},
        {[](vorrel::NumManager& d) { d.DecNum(); }, 0, "digit_0"},
        {[](vorrel::NumManager& d) { d.ChangeNum(-3); }, -3, "digit_0"},
        {[](vorrel::NumManager& d) { d.AddNum(); }, -2, "digit_0"},
        {[](vorrel::NumManager& d) { d.DecNum(); }, 0, "digit_0"},
        {[](vorrel::NumManager& d) { d.AddNum(); }, 1, "digit_1"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act(*digit);
        EXPECT_EQ(digit->GetNum(), steps[i].no) << "step " << i;
        // No frame runs between the call and this check, so the picture must change within the
        // call itself.
        EXPECT_EQ(sprite->picture.name, steps[i].picture) << "step " << i;
    }
}

}  // namespace
