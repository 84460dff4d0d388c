// The cut sound rises with the arrows cut in a row, which a hit or a swing that cuts nothing ends.
#include <algorithm>
#include <cmath>

#include "PlayFixture.h"
#include "services/AudioManager.h"

namespace {

// Plays rows of cuts through the real swing buttons and reads the pitch of the latest cut sound
// from the recorded events. The row lives in the running game, so the order of the helper calls is
// what each test is about. Each helper ends with ten frames before the next one acts.
class CutRow : public PlayFixture {
  protected:
    // An arrow flying into the right-hand zone, cut there.
    void CutOne() {
        Shoot({2.6f, -1.16f, 0}, 180, 2.0f);
        ASSERT_TRUE(RunUntil(
            [&] {
                // A list that isn't empty isn't enough: an arrow stuck in him can still be in the
                // zone, and swinging at it cuts nothing.
                const auto& inside = Zone("HitRight").Arrows();
                return std::any_of(inside.begin(), inside.end(), [](const auto* a) { return a->IsFlying(); });
            },
            60));
        Click("BtnSwingRight");
        RunFrames(10);
    }
    // The arrows here come from the right, so a swing to the left finds nothing to cut.
    void WasteASwing() {
        Click("BtnSwingLeft");
        RunFrames(10);
    }
    void TakeAHit() {
        Shoot({2.6f, -1.16f, 0}, 180, 2.0f);
        // Waits for the first hit on record, so it suits only one hit per boot; with an earlier
        // one recorded it would not wait.
        ASSERT_TRUE(RunUntil([&] { return !SoundFrames("hit_s06").empty(); }, 240));
        RunFrames(10);
    }
    // Searches from the newest sound back, since other sounds may follow the cut. With no cut on
    // record it gives 0, which no expected pitch equals.
    float LastCutPitch() const {
        const auto cuts = Events("sound");
        for (auto it = cuts.rbegin(); it != cuts.rend(); ++it)
            if ((*it)["clip"] == "hit_s14") return (*it)["pitch"];
        return 0;
    }
};

TEST_F(CutRow, EachCutInARowIsHigherAndAHitOrAnEmptySwingStartsAgain) {
    using vorrel::AudioManager;
    BootPlay("Stage");
    CutOne();
    EXPECT_FLOAT_EQ(LastCutPitch(), 1);
    CutOne();
    CutOne();
    EXPECT_FLOAT_EQ(LastCutPitch(), AudioManager::CutPitch(3));
    EXPECT_GT(AudioManager::CutPitch(3), AudioManager::CutPitch(2));
    WasteASwing();
    CutOne();
    EXPECT_FLOAT_EQ(LastCutPitch(), 1) << "an empty swing ends the row";
    // Brings the row to two first, so that a pitch of 1 after the hit can only come from a new
    // start.
    CutOne();
    TakeAHit();
    CutOne();
    EXPECT_FLOAT_EQ(LastCutPitch(), 1) << "a hit ends the row";
}

// The nth cut has pitch 2^((n - 1) / 24): the third gives 2^(2/24), one semitone, and the
// thirteenth 2^(12/24), about 1.414. From there on it stays level.
TEST_F(CutRow, ThePitchRisesHalfASemitoneACutUpToSixSemitones) {
    using vorrel::AudioManager;
    EXPECT_FLOAT_EQ(AudioManager::CutPitch(1), 1);
    EXPECT_NEAR(AudioManager::CutPitch(3), std::exp2(1 / 12.0), 1e-6);
    EXPECT_NEAR(AudioManager::CutPitch(13), std::exp2(0.5), 1e-6);
    EXPECT_FLOAT_EQ(AudioManager::CutPitch(40), AudioManager::CutPitch(13));
}

}  // namespace
