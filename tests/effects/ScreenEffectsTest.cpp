/*
 * Steps the camera shake, the full-screen filter and the sprite fades one frame at a time and
 * compares heights and opacities with worked sequences. Each fixture boots ClearLayer; the camera
 * and the faded sprite are added to it, while the filter is the scene's own. A test starts an
 * effect by a call such as Move, StartFilter or StartAction, and then frames alone carry it on.
 * Exact comparisons mark the end values, and near ones the steps between, where float rounding
 * shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "effects/FilterObj.h"
#include "effects/ShakeCamera.h"
#include "effects/SpriteFade.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"

using vorrel::FadeIn;
using vorrel::FadeOut;
using vorrel::FilterObj;
using vorrel::ShakeCamera;
using vorrel::SpriteFade;

namespace {

class ShakeCameraTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(Boot("ClearLayer"));
    }
    // A camera resting at (0.7, height), authored at a depth other than the shake's.
    ShakeCamera* AddCamera(float height) {
        // The x of 0.7 shows that a shake leaves x alone, and the depth of -4 makes the forced -10
        // visible.
        camera = AddObject({{"name", "ShakenCamera"},
                            {"position", {0.7, height, -4}},
                            {"components", {{{"class", "Camera"}}, {{"class", "ShakeCamera"}}}}});
        return camera->Get<ShakeCamera>();
    }
    // The camera's heights over the next frames; every frame written keeps x and forces depth -10.
    std::vector<float> Heights(int frames) {
        // Move must be called first: a camera at rest is not written, so its depth would still be
        // -4 and the check below would fail.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frame();
            const engine::Vec3 p = camera->Position();
            EXPECT_FLOAT_EQ(p.x, 0.7f);
            EXPECT_EQ(p.z, -10);
            out.push_back(p.y);
        }
        return out;
    }
    engine::Object* camera = nullptr;
};

// Five steps of 0.05 lead up to 0.25 and five lead down again, with one more frame to end at
// exactly zero.
TEST_F(ShakeCameraTest, FromRestRisesToAQuarterAndIsBackAtZeroOnTheEleventhFrame) {
    ShakeCamera* shake = AddCamera(0);
    shake->Move();
    const std::vector<float> heights = Heights(11);
    const float expected[] = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(heights[i], expected[i], 1e-6) << "frame " << i + 1;
    // The float steps do not cancel out exactly. After ten frames a tiny positive height is left,
    // so the shake needs the eleventh frame to reach zero and stop.
    EXPECT_GT(heights[9], 0);
    EXPECT_LT(heights[9], 1e-6);
    EXPECT_EQ(heights[10], 0);
    EXPECT_EQ(shake->State(), ShakeCamera::ST_NONE);

    // At rest the camera is left alone.
    camera->SetLocalPosition({0.7f, 0.3f, -4});
    Frame();
    EXPECT_EQ(camera->Position().y, 0.3f);
    EXPECT_EQ(camera->Position().z, -4);
}

TEST_F(ShakeCameraTest, MoveDuringTheFallRisesAgainFromTheCurrentHeight) {
    ShakeCamera* shake = AddCamera(0);
    shake->Move();
    Heights(7);  // 0.05 ... 0.25, 0.20, 0.15: falling
    ASSERT_EQ(shake->State(), ShakeCamera::ST_DOWN);
    // The top stays at 0.25 whatever height the new rise begins from: from 0.15 it takes two steps
    // up and then falls, rather than climbing a further 0.25.
    shake->Move();
    const std::vector<float> heights = Heights(3);
    EXPECT_NEAR(heights[0], 0.20f, 1e-6);
    EXPECT_NEAR(heights[1], 0.25f, 1e-6);
    EXPECT_NEAR(heights[2], 0.20f, 1e-6);
}

// The shake still makes one step up, to 1.05, although the camera is already above the usual top.
// The fall then takes 21 steps of 0.05, which ends on frame 22.
TEST_F(ShakeCameraTest, ACameraRestingHighComesDownToZeroOnTheTwentySecondFrame) {
    ShakeCamera* shake = AddCamera(1);
    shake->Move();
    const std::vector<float> heights = Heights(22);
    EXPECT_NEAR(heights[0], 1.05f, 1e-6);
    for (int i = 1; i < 21; ++i) EXPECT_NEAR(heights[i], 1.05f - 0.05f * static_cast<float>(i), 1e-5) << i;
    EXPECT_GT(heights[20], 0);
    EXPECT_EQ(heights[21], 0);
    EXPECT_EQ(shake->State(), ShakeCamera::ST_NONE);
}

class FilterObjTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(Boot("ClearLayer"));
        // The scene's own filter is used, and it is still fully covering at this point. Tests that
        // need it idle must first run its ten uncovering frames.
        filter = Find<FilterObj>("Filter");
        ASSERT_NE(filter, nullptr);
        image = world->Find("Filter")->Get<engine::UiImage>();
    }
    // The filter keeps its opacity in the alpha of the image on the same object, so tests read it
    // there and may also set it.
    float Opacity() const { return image->color.a; }

    FilterObj* filter = nullptr;
    engine::UiImage* image = nullptr;
};

TEST_F(FilterObjTest, UncoversTheScreenInTenFramesAsItStartsThenCoversItInTen) {
    ASSERT_TRUE(filter->IsFilter());
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        // The tenth frame is left to the checks after the loop, because the opacity must then be
        // exactly zero and the state has already changed.
        if (frame < 10) {
            EXPECT_NEAR(Opacity(), 1 - 0.1f * static_cast<float>(frame), 1e-5) << frame;
            // ST_END is the state while the screen is being uncovered, and ST_START the one while
            // it is being covered.
            EXPECT_EQ(filter->State(), FilterObj::ST_END);
            EXPECT_TRUE(filter->IsFilter());
        }
    }
    EXPECT_EQ(Opacity(), 0);
    EXPECT_EQ(filter->State(), FilterObj::ST_NONE);
    EXPECT_FALSE(filter->IsFilter());

    filter->StartFilter();
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        if (frame < 10) {
            EXPECT_NEAR(Opacity(), 0.1f * static_cast<float>(frame), 1e-5) << frame;
            EXPECT_EQ(filter->State(), FilterObj::ST_START);
        }
    }
    EXPECT_EQ(Opacity(), 1);
    EXPECT_EQ(filter->State(), FilterObj::ST_BLACK);
    EXPECT_TRUE(filter->IsFilter());
    // A covered screen stays covered until EndFilter is called; time alone does not uncover it.
    RunFrames(5);
    EXPECT_EQ(Opacity(), 1);

    filter->EndFilter();
    Frame();
    EXPECT_NEAR(Opacity(), 0.9f, 1e-5);
}

TEST_F(FilterObjTest, StartFilterWhileUncoveringTurnsTheFadeAround) {
    RunFrames(3);
    ASSERT_NEAR(Opacity(), 0.7f, 1e-5);
    // The fade turns around from the opacity it has: 0.7 goes to 0.8, with no jump to clear or to
    // black.
    filter->StartFilter();
    Frame();
    EXPECT_NEAR(Opacity(), 0.8f, 1e-5);
    Frame();
    EXPECT_NEAR(Opacity(), 0.9f, 1e-5);
}

TEST_F(FilterObjTest, ShowsWhileItsOpacityIsAboveOneHundredth) {
    RunFrames(10);  // uncovered and idle: opacities set below stay
    // The cases stand on both sides of the limit: 0.01 itself does not show, while 0.0101 does.
    const struct {
        float opacity;
        bool shows;
    } cases[] = {{0, false}, {0.01f, false}, {0.0101f, true}, {0.5f, true}, {1, true}};
    for (const auto& c : cases) {
        image->color.a = c.opacity;
        Frame();
        EXPECT_EQ(filter->IsFilter(), c.shows) << c.opacity;
    }
}

TEST_F(FilterObjTest, ATransparentFilterIsCentredAndTintedWhiteOnItsFirstFrame) {
    // The position and the tint are both set to values the filter has to replace, and an alpha of
    // 0 means there is nothing to uncover.
    engine::Object* other = AddObject({{"name", "ClearFilter"},
                                       {"position", {50, 60, 0}},
                                       {"components",
                                        {{{"class", "UiRect"}},
                                         {{"class", "UiImage"}, {"color", {0.2, 0.3, 0.4, 0}}},
                                         {{"class", "FilterObj"}}}}});
    // Adding the object already runs its creation steps, so it is centred before any frame. The
    // white tint comes only with the first frame.
    EXPECT_EQ(other->Local().position.x, 0);
    EXPECT_EQ(other->Local().position.y, 0);
    Frame();
    const engine::Color c = other->Get<engine::UiImage>()->color;
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 1);
    EXPECT_EQ(c.b, 1);
    EXPECT_EQ(c.a, 0);
    EXPECT_EQ(other->Get<FilterObj>()->State(), FilterObj::ST_NONE);
}

// The wait and the fade length are passed to StartAction as frame counts. The last field is what
// the test expects, and it can differ from the length asked for.
struct FadeCase {
    std::string className;
    int preCnt;
    int cnt;
    int fadeFrames;  // frames from the first change to the end value, both counted
};

class SpriteFadeTest : public EffectsFixture, public ::testing::WithParamInterface<FadeCase> {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ASSERT_TRUE(Boot("ClearLayer"));
        // The colour channels all differ, so a fade that touched anything but alpha would be
        // noticed.
        sprite =
            AddObject({{"name", "Faded"},
                       {"components",
                        {{{"class", "SpriteRenderer"}, {"picture", "cloud"}, {"color", {0.3, 0.4, 0.5, 0.6}}},
                         {{"class", GetParam().className}}}}});
        render = sprite->Get<engine::SpriteRenderer>();
        // Both fade classes are reached through their common type, so the tests need not know
        // which one was added.
        fade = sprite->Get<SpriteFade>();
    }
    engine::Object* sprite = nullptr;
    engine::SpriteRenderer* render = nullptr;
    SpriteFade* fade = nullptr;
};

TEST_P(SpriteFadeTest, WaitsThenFadesOverItsCountToTheEndValue) {
    const FadeCase& c = GetParam();
    const bool in = c.className == "FadeIn";
    const float from = in ? 0.0f : 1.0f;
    const float to = in ? 1.0f : 0.0f;
    fade->StartAction(c.preCnt, c.cnt);
    // The start value is set by the call itself, before any frame, and replaces the authored alpha
    // of 0.6.
    EXPECT_EQ(render->color.a, from);
    for (int frame = 1; frame <= c.preCnt; ++frame) {
        Frame();
        EXPECT_EQ(render->color.a, from) << "waiting, frame " << frame;
    }
    for (int frame = 1; frame <= c.fadeFrames; ++frame) {
        Frame();
        // The comparison is exact on purpose: with a count of 12 and 13 frames, frame 12 is a hair
        // short of the end and the fade must still be running.
        if (frame < c.fadeFrames) {
            EXPECT_NE(render->color.a, to) << "fade frame " << frame;
            EXPECT_TRUE(fade->IsRunning());
        }
        // A count of 0 has no steps and would divide by zero. The frames from the count onwards
        // are judged by the exact checks instead.
        if (c.cnt > 0 && frame < c.cnt) {
            EXPECT_NEAR(render->color.a,
                        from + (to - from) * static_cast<float>(frame) / static_cast<float>(c.cnt), 1e-5);
        }
    }
    EXPECT_EQ(render->color.a, to);
    EXPECT_FALSE(fade->IsRunning());
    // A finished fade must leave the sprite alone, so the end value has to survive further frames.
    RunFrames(3);
    EXPECT_EQ(render->color.a, to);
    EXPECT_EQ(render->color.r, 0.3f);
    EXPECT_EQ(render->color.g, 0.4f);
    EXPECT_EQ(render->color.b, 0.5f);
}

// Where single-precision steps fall just short of the end, one more frame is needed.
INSTANTIATE_TEST_SUITE_P(Counts, SpriteFadeTest,
                         ::testing::Values(FadeCase{"FadeIn", 0, 1, 1}, FadeCase{"FadeOut", 0, 1, 1},
                                           FadeCase{"FadeIn", 0, 5, 5}, FadeCase{"FadeOut", 0, 5, 6},
                                           FadeCase{"FadeIn", 3, 12, 13}, FadeCase{"FadeOut", 2, 12, 13},
                                           FadeCase{"FadeOut", 30, 10, 10}, FadeCase{"FadeIn", 0, 0, 1},
                                           FadeCase{"FadeOut", 4, 0, 1}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) {
                             // The wait and the count are part of the name because a class name
                             // occurs in several cases, and names must be unique:
                             // FadeIn_wait3_count12, for example.
                             return param.param.className + "_wait" + std::to_string(param.param.preCnt) +
                                    "_count" + std::to_string(param.param.cnt);
                         });

TEST_P(SpriteFadeTest, ANewStartRestartsTheWaitAndTheFade) {
    const bool in = GetParam().className == "FadeIn";
    // Only the class name of the case is used here. The first fade is stopped halfway, so a
    // restart that kept its progress or its step of a quarter would miss the values below.
    fade->StartAction(0, 4);
    RunFrames(2);
    fade->StartAction(1, 2);
    EXPECT_EQ(render->color.a, in ? 0.0f : 1.0f);
    Frame();
    EXPECT_EQ(render->color.a, in ? 0.0f : 1.0f);
    Frame();
    EXPECT_NEAR(render->color.a, 0.5f, 1e-6);
    Frame();
    EXPECT_EQ(render->color.a, in ? 1.0f : 0.0f);
}

}  // namespace
