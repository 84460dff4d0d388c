/*
 * Drives four small motion components, MoveTate, MoveYoko, Rotate and LoopBack, with chosen values
 * and checks where they put their objects frame by frame. Each fixture boots the ClearLayer scene
 * and then adds its objects to that scene from a JSON description. The tests step frames and
 * compare positions or angles with worked tables. The LoopBack tests also move the scene's own
 * PlayerObj, because the tiles place themselves by it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EffectsFixture.h"

namespace {

// The vertical flag tells the fixture which coordinate the named class should change; the other
// coordinate is held to its authored value.
struct MoverCase {
    std::string className;
    bool vertical;
};

// A mover of 0.01 units a frame on a dynamic body, authored at (0.4, 0.9).
class BackAndForthTest : public EffectsFixture, public ::testing::WithParamInterface<MoverCase> {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(Boot("ClearLayer"));
    }
    // The speed of 0.6 spread over 60 frames gives the 0.01 a frame seen in the tables. The buffer
    // is how far along its travel the mover starts.
    void AddMover(float kyori, float buffer) {
        mover = AddObject(
            {{"name", "Mover"},
             {"position", {0.4, 0.9, 0}},
             {"components",
              {{{"class", "RigidBody2D"}, {"bodyType", "dynamic"}, {"freezeRotation", true}},
               {{"class", GetParam().className}, {"_speed", 0.6}, {"_kyori", kyori}, {"_buffer", buffer}}}}});
    }
    // Places along the travel, from the origin, over the next frames; the cross axis never moves.
    std::vector<float> Travel(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frame();
            const engine::Vec3 p = mover->Position();
            EXPECT_FLOAT_EQ(GetParam().vertical ? p.x : p.y, GetParam().vertical ? 0.4f : 0.9f);
            out.push_back(GetParam().vertical ? p.y - 0.9f : p.x - 0.4f);
        }
        return out;
    }
    // The size check uses ASSERT, which needs a void function and returns before the loop could
    // index past the shorter list.
    static void ExpectTravel(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-4) << "frame " << i + 1;
    }
    engine::Object* mover = nullptr;
};

// After the first leg the path repeats between 0.073 and -0.017, which is nine steps of 0.01 each
// way.
TEST_P(BackAndForthTest, TurnsOnceItHasPassedAnEndAndOvershootsByUpToTwoFrames) {
    AddMover(0.055f, 0.003f);
    // Starts 0.003 along; passes 0.055 on frame 6, still moves on in frame 7; passes 0 on frame
    // 15, still moves back in frame 16.
    ExpectTravel(Travel(18), {0.013f, 0.023f, 0.033f, 0.043f, 0.053f, 0.063f, 0.073f, 0.063f, 0.053f, 0.043f,
                              0.033f, 0.023f, 0.013f, 0.003f, -0.007f, -0.017f, -0.007f, 0.003f});
}

// Frame 1 ends past zero at 0.013, so frame 2 still moves on to 0.023 and frame 3 comes back. The
// later crossing is at 0.003 on frame 8, so that peak is only 0.013.
TEST_P(BackAndForthTest, WithNoTravelSwingsAroundTheOriginByTheOvershootAlone) {
    AddMover(0, 0.003f);
    ExpectTravel(Travel(10),
                 {0.013f, 0.023f, 0.013f, 0.003f, -0.007f, -0.017f, -0.007f, 0.003f, 0.013f, 0.003f});
}

// A start beyond the travel is not pulled back to its end: 0.21 is already past 0.1, one more step
// goes out to 0.22, and the return is at normal speed.
TEST_P(BackAndForthTest, StartingPastTheTravelComesBackFromTheSecondFrame) {
    AddMover(0.1f, 0.2f);
    ExpectTravel(Travel(4), {0.21f, 0.22f, 0.21f, 0.20f});
}

INSTANTIATE_TEST_SUITE_P(Axes, BackAndForthTest,
                         ::testing::Values(MoverCase{"MoveTate", true}, MoverCase{"MoveYoko", false}),
                         [](const ::testing::TestParamInfo<MoverCase>& param) {
                             // Test names in GoogleTest must be unique and made of letters and
                             // digits, which the two class names are.
                             return param.param.className;
                         });

class RotateTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(Boot("ClearLayer"));
    }
};

TEST_F(RotateTest, TurnsItsSpeedInDegreesEveryFrame) {
    // Angles are read back within one turn: 10 - 20 gives 350, 10 + 360 gives 10 again, and 10 +
    // 3000 = 3010 leaves 130 after eight full turns.
    const struct {
        float speed;
        int frames;
        float rotation;  // from an authored 10 degrees
    } cases[] = {{1.5f, 4, 16}, {-2, 10, 350}, {0.75f, 480, 10}, {3, 1000, 130}};
    for (const auto& c : cases) {
        engine::Object* spinner = AddObject({{"name", "Spinner"},
                                             {"rotation", 10},
                                             {"components", {{{"class", "Rotate"}, {"_speed", c.speed}}}}});
        RunFrames(c.frames);
        EXPECT_NEAR(spinner->Rotation(), c.rotation, 1e-2) << c.speed << " x " << c.frames;
        // Removal waits for the end of a frame, so the extra frame clears this spinner before the
        // next case adds another of the same name.
        world->Destroy(spinner);
        Frame();
    }
}

// Two tiles of a strip with S = 2 under the ending's swordsman, moved by hand.
class LoopBackTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(Boot("ClearLayer"));
        player = world->Find("PlayerObj");
        even = AddTile("EvenTile", 1);
        odd = AddTile("OddTile", 2);
    }
    // Number 1 takes the even multiples of the spacing (-4, 0, 4) and number 2 the odd ones (-6,
    // -2, 2, 6).
    engine::Object* AddTile(const std::string& name, int no) {
        return AddObject({{"name", name},
                          {"position", {0, -1.5, 0}},
                          {"components", {{{"class", "LoopBack"}, {"_no", no}, {"_backSize", 2}}}}});
    }
    // Only x changes; the frame that follows lets the tiles react before a test reads them.
    void PlaceFigure(float px) {
        player->SetPosition({px, player->Position().y, player->Position().z});
        Frame();
    }
    engine::Object* player = nullptr;
    engine::Object* even = nullptr;
    engine::Object* odd = nullptr;
};

TEST_F(LoopBackTest, TilesStandOnTheMultiplesOfTheSpacingNearestTheFigure) {
    // The figure stands between the two tiles: 2.5 lies between 2 and 4, and -5.5 between -6 and
    // -4. Exactly on a multiple, the other tile is the one to the right, on both sides of zero: 2
    // pairs with 4, and -4 with -2.
    const struct {
        float px, even, odd;
    } cases[] = {{0, 0, 2},   {1, 0, 2},    {2, 4, 2},    {2.5f, 4, 2},    {4.1f, 4, 6},
                 {-1, 0, -2}, {-3, -4, -2}, {-4, -4, -2}, {-5.5f, -4, -6}, {-6, -4, -6}};
    for (const auto& c : cases) {
        PlaceFigure(c.px);
        EXPECT_FLOAT_EQ(even->Position().x, c.even) << "figure at " << c.px;
        EXPECT_FLOAT_EQ(odd->Position().x, c.odd) << "figure at " << c.px;
    }
}

TEST_F(LoopBackTest, BothTilesStayWithinOneSpacingOfTheFigureOnEitherSideOfZero) {
    for (float px = -20; px <= 20; px += 0.37f) {
        PlaceFigure(px);
        const float e = even->Position().x, o = odd->Position().x;
        // Two tiles 2 apart, both at most 2 from the figure, can only have it between them. The
        // small slack absorbs float rounding.
        EXPECT_LE(std::abs(e - px), 2.0f + 1e-4f) << px;
        EXPECT_LE(std::abs(o - px), 2.0f + 1e-4f) << px;
        EXPECT_NEAR(std::abs(e - o), 2, 1e-4) << px;
    }
}

TEST_F(LoopBackTest, TilesGoBackToTheirHeightAndDepthEveryFrame) {
    PlaceFigure(2.5f);
    // With the figure at 2.5 the even tile belongs at 4, so all three coordinates set here are
    // wrong and must be put back.
    even->SetPosition({7, 3, 5});
    Frame();
    EXPECT_FLOAT_EQ(even->Position().x, 4);
    EXPECT_FLOAT_EQ(even->Position().y, -1.5f);
    EXPECT_EQ(even->Position().z, 0);
}

}  // namespace
