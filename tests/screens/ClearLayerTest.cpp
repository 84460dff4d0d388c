/*
 * Plays the ending screen frame by frame and checks its timetable: applause, the sword cut a
 * second later, a hold, then a backdrop that drifts slowly and afterwards fast. The tests boot the
 * screen through one helper, which also looks up the objects they watch, and several then run to
 * the cut and count frames from there. The recorded sounds serve as the clock, since the second
 * one marks the cut. Other tests cover the analytics event, the two buttons and the Android back
 * key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "effects/EffectsFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/ClearLayer.h"
#include "services/Util.h"

using vorrel::ClearLayer;

namespace {

class ClearLayerTest : public EffectsFixture {
  protected:
    // Has to run again after a Reset, because it looks up the pointers below in the screen just
    // booted.
    void BootEnding() {
        ASSERT_TRUE(Boot("ClearLayer"));
        ending = Find<ClearLayer>("ClearCamera");
        ASSERT_NE(ending, nullptr);
        back = world->Find("BackObj");
        figure = world->Find("PlayerObj")->Get<engine::SpriteRenderer>();
    }
    // Runs frames up to the one in which the swordsman swings; returns its frame number.
    long long RunUntilTheCut() {
        // The applause is the first sound and the swing the second, so the wait ends on the frame
        // of the swing. The cut is due on the 61st frame after booting, well inside the limit of
        // 120.
        EXPECT_TRUE(RunUntil([&] { return Sounds().size() >= 2; }, 120));
        return world->Frame();
    }
    // The clear events logged so far (the launch event left out).
    std::vector<nlohmann::json> ClearEvents() const {
        std::vector<nlohmann::json> out;
        // Matching the prefix alone keeps a clear event with a wrong number in the list, where the
        // name check can report it.
        for (const auto& e : Events("analytics"))
            if (e["name"].get<std::string>().starts_with("vorrel_clear_")) out.push_back(e);
        return out;
    }
    ClearLayer* ending = nullptr;
    engine::Object* back = nullptr;
    engine::SpriteRenderer* figure = nullptr;
};

TEST_F(ClearLayerTest, ApplauseThenOneSecondLaterTheCutInFourPicturesThreeHundredthsApart) {
    BootEnding();
    // Taken before the frame runs, so this is the number that frame will carry.
    const long long first = world->Frame() + 1;
    Frame();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Clapping_short"});
    EXPECT_EQ(figure->picture.name, "player_idle");

    const long long cut = RunUntilTheCut();
    EXPECT_EQ(cut - first, 60) << "one second after the first frame";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Clapping_short", "swing25_a"}));
    EXPECT_EQ(ending->State(), ClearLayer::ST_ZAN_1);

    // 0.03 s is 1.8 frames: each picture shows on the first frame at or after that time.
    std::map<long long, std::string> shown{{cut, figure->picture.name}};
    for (int i = 0; i < 30; ++i) {
        Frame();
        // Records changes alone, so a picture that came back or a fifth one within the 30 frames
        // would add an entry and fail the comparison.
        if (figure->picture.name != shown.rbegin()->second) shown[world->Frame()] = figure->picture.name;
    }
    // The changes fall due 1.8, 3.6 and 5.4 frames after the cut, which round up to 2, 4 and 6.
    const std::map<long long, std::string> expected{
        {cut, "clear_p1"}, {cut + 2, "clear_p2"}, {cut + 4, "clear_p3"}, {cut + 6, "clear_p4"}};
    EXPECT_EQ(shown, expected);
}

TEST_F(ClearLayerTest, LogsOneClearEventWithTheStoredProgressUnlessTheBuildSwitchesAdvertsOff) {
    // With nothing stored the progress counts as 1. The last case shows that the stored DB_AD_OFF
    // does not silence the event; the build's DEBUG_AD does.
    const struct {
        std::vector<std::pair<std::string, int>> presets;
        const char* name;
    } cases[] = {{{{"DB_MAX_STAGE_NO", 21}}, "vorrel_clear_21"},
                 {{{"DB_MAX_STAGE_NO", 20}}, "vorrel_clear_20"},
                 {{}, "vorrel_clear_1"},
                 {{{"DB_MAX_STAGE_NO", 21}, {"DB_AD_OFF", 1}}, "vorrel_clear_21"}};
    for (const auto& c : cases) {
        Reset(c.presets);
        BootEnding();
        RunFrames(200);
        const std::vector<nlohmann::json> events = ClearEvents();
        if (vorrel::Util::DEBUG_AD != 0) {
            EXPECT_TRUE(events.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0]["name"], c.name);
        EXPECT_EQ(events[0]["param"], "Awake");
        EXPECT_EQ(events[0]["value"], 1.0);
        EXPECT_EQ(events[0]["frame"], 1) << "as the screen starts";
    }
}

TEST_F(ClearLayerTest, BackgroundHoldsSixtyFramesThenDriftsSlowlyThenFastWithoutEnd) {
    BootEnding();
    const engine::Vec3 start = back->Position();
    RunUntilTheCut();
    std::vector<engine::Vec3> after{start};  // after[n]: at the end of the n-th frame after the cut
    std::vector<int> states{ending->State()};
    for (int n = 1; n <= 600; ++n) {
        Frame();
        after.push_back(back->Position());
        states.push_back(ending->State());
    }
    // The state changes on frame 61, but the backdrop takes its first step on frame 62.
    for (int n = 1; n <= 61; ++n) {
        EXPECT_EQ(after[n].x, start.x) << n;
        EXPECT_EQ(after[n].y, start.y) << n;
    }
    EXPECT_EQ(states[60], ClearLayer::ST_ZAN_1);
    EXPECT_EQ(states[61], ClearLayer::ST_ZAN_2);
    EXPECT_EQ(states[120], ClearLayer::ST_ZAN_2);
    EXPECT_EQ(states[121], ClearLayer::ST_ZAN_3);

    // Slow steps are 0.01 left and 0.0028 down, 60 of them from frame 62 to 121, making 0.6. Fast
    // steps are four times that, so frame 540 is 0.64 + 418 * 0.04 = 17.36.
    const struct {
        int frame;
        float left, down;
    } marks[] = {{62, 0.01f, 0.0028f}, {121, 0.6f, 0.168f}, {122, 0.64f, 0.1792f}, {540, 17.36f, 4.8608f}};
    for (const auto& m : marks) {
        EXPECT_NEAR(start.x - after[m.frame].x, m.left, 1e-3) << "frame " << m.frame;
        EXPECT_NEAR(start.y - after[m.frame].y, m.down, 1e-3) << "frame " << m.frame;
        EXPECT_EQ(after[m.frame].z, start.z);
    }
    EXPECT_NEAR(after[600].x - after[540].x, -2.4f, 1e-3) << "a second of fast drift";
    EXPECT_NEAR(after[600].y - after[540].y, -0.672f, 1e-3);
}

TEST_F(ClearLayerTest, ButtonsTakeThePlayerToTheTitleOrTheStages) {
    const struct {
        const char* button;
        const char* screen;
    } cases[] = {{"BtnTitle", "TitleLayer"}, {"BtnMenu", "MenuLayer"}};
    for (const auto& c : cases) {
        Reset();
        BootEnding();
        // Goes 139 frames past the cut, by which time the buttons are showing and can be clicked.
        RunFrames(200);
        Click(c.button);
        EXPECT_TRUE(RunUntilScene(c.screen, 60)) << c.button;
        EXPECT_EQ(Sounds().back(), "cursor27") << c.button;
    }
}

// The drift uncovers the night sky with the credits, which stays where it is; the cut flashes a
// slash line; the buttons show once the drift has begun, not before.
TEST_F(ClearLayerTest, TheDriftUncoversTheNightSkyTheCutSlashesAndTheButtonsFollowTheDrift) {
    BootEnding();
    const engine::Vec3 night = world->Find("NightScene")->Position();
    RunUntilTheCut();
    EXPECT_GT(world->Find("SlashLine")->Get<engine::SpriteRenderer>()->color.a, 0.9f);
    RunFrames(59);
    EXPECT_FALSE(world->Find("BtnTitle")->ActiveInHierarchy()) << "still the hold";
    EXPECT_EQ(back->Position().x, 0);
    // Reaches frame 62 after the cut, the first step of the drift.
    RunFrames(3);
    EXPECT_TRUE(world->Find("BtnTitle")->ActiveInHierarchy());
    EXPECT_TRUE(world->Find("BtnMenu")->ActiveInHierarchy());
    EXPECT_LT(back->Position().x, 0);
    // Now 392 frames after the cut: 0.64 + 270 * 0.04 puts the backdrop 11.44 units to the left.
    RunFrames(330);
    EXPECT_EQ(world->Find("NightScene")->Position().x, night.x);
    // Its right edge (5.5 units from its centre) past the left edge of a 3:4 screen (4.875).
    EXPECT_LT(back->Position().x, -10.375f) << "the backdrop is out of sight";
}

TEST_F(ClearLayerTest, TheAndroidBackKeyDoesNotLeaveTheEnding) {
    engine::Options android;
    android.platform = engine::Platform::Android;
    Reset({}, android);
    BootEnding();
    RunFrames(5);
    Back();
    RunFrames(5);
    // Both ways out are checked: quitting the game and moving to another screen.
    EXPECT_FALSE(world->QuitRequested());
    EXPECT_EQ(world->SceneName(), "ClearLayer");
}

}  // namespace
