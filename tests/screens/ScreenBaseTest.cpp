// What every screen controller does: the camera fitted to the screen's shape, and the Android
// back key.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "navigation/LayerBase.h"
#include "screens/ScreenFixture.h"

namespace {

struct ScreenShape {
    int width, height;
    float size;
};

// Tall phones show exactly the design width, all other shapes exactly the design height.
const ScreenShape kShapes[] = {
    {640, 1300, 6.5f},     {1080, 1920, 6.5f},    {1080, 2340, 6.9333f},
    {1080, 2400, 7.1111f}, {1440, 3200, 7.1111f}, {1536, 2048, 6.5f},
};

TEST(CameraFitting, TheHalfHeightOfEachScreenShape) {
    for (const auto& s : kShapes)
        EXPECT_NEAR(vorrel::LayerBase::FitOrthographicSize(s.width, s.height), s.size, 1e-4f)
            << s.width << " x " << s.height;
}

class ScreenBase : public ScreenFixture {};

TEST_F(ScreenBase, EveryScreensCameraIsFittedWhenItOpensAndWhenTheWindowChanges) {
    const std::pair<std::string, std::string> screens[] = {
        {"TitleLayer", "TitleCamera"}, {"MenuLayer", "MenuCamera"},     {"HelpLayer", "HelpCamera"},
        {"EditLayer", "EditCamera"},   {"ResultLayer", "ResultCamera"},
    };
    for (const auto& [scene, cameraName] : screens) {
        Reset();
        game->SetScreenSize(1080, 2400);
        ASSERT_TRUE(Boot(scene));
        const auto* camera = Find<engine::Camera>(cameraName);
        ASSERT_NE(camera, nullptr) << scene;
        EXPECT_NEAR(camera->orthographicSize, 7.1111f, 1e-4f) << scene;
        game->SetScreenSize(1080, 2340);
        EXPECT_NEAR(camera->orthographicSize, 6.9333f, 1e-4f) << scene;
    }
}

struct BackKey {
    engine::Platform platform;
    bool quits;  // or, on a play screen, leaves for the result
};

// The back key quits on Android; on the desktop Escape quits from the title and goes back from any
// other screen (to the title for a screen opened first); iOS has no such key.
TEST_F(ScreenBase, TheBackKeyQuitsOnAndroidAndEscapeGoesBackOnTheDesktop) {
    const BackKey platforms[] = {{engine::Platform::Android, true},
                                 {engine::Platform::Ios, false},
                                 {engine::Platform::Desktop, false}};
    for (const std::string scene : {"TitleLayer", "MenuLayer", "HelpLayer", "EditLayer", "ResultLayer"}) {
        for (const auto& p : platforms) {
            const bool desktop = p.platform == engine::Platform::Desktop;
            const bool quits = p.quits || (desktop && scene == "TitleLayer");
            Open(scene, {}, p.platform);
            RunFrames(5);
            EXPECT_FALSE(world->QuitRequested()) << scene;
            Back();
            EXPECT_EQ(world->QuitRequested(), quits) << scene << " on " << engine::PlatformName(p.platform);
            EXPECT_EQ(Events("quit").size(), quits ? 1u : 0u);
            Settle();
            const std::vector<std::string> expected = desktop && !quits
                                                          ? std::vector<std::string>{scene, "TitleLayer"}
                                                          : std::vector<std::string>{scene};
            EXPECT_EQ(Scenes(), expected) << scene << " on " << engine::PlatformName(p.platform);
        }
    }
}

struct CameFrom {
    std::string from, button, to, back;
};

// Escape goes back to the screen the player came from; a play screen's place is the stage select.
TEST_F(ScreenBase, EscapeGoesBackToTheScreenItCameFrom) {
    const CameFrom cases[] = {
        {"TitleLayer", "BtnEdit", "EditLayer", "TitleLayer"},
        {"TitleLayer", "BtnStart", "MenuLayer", "TitleLayer"},
        {"Stage2", "BtnGiveUp", "ResultLayer", "MenuLayer"},
    };
    for (const CameFrom& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        Open(c.from, {{"DB_HELP_DONE", 1}});
        Click(c.button);
        ASSERT_TRUE(RunUntilScene(c.to, 60));
        RunFrames(5);
        Back();
        EXPECT_TRUE(RunUntilScene(c.back, 60)) << world->SceneName();
        EXPECT_FALSE(world->QuitRequested());
    }
}

// From the stage select Escape leads to the title wherever the player came from, so a miss's way
// back (play, result, stage select) never leads into the result again.
TEST_F(ScreenBase, EscapeFromTheStageSelectLeadsToTheTitle) {
    Open("Stage2", {{"DB_HELP_DONE", 1}});
    Click("BtnGiveUp");
    ASSERT_TRUE(RunUntilScene("ResultLayer", 60));
    for (const char* next : {"MenuLayer", "TitleLayer"}) {
        RunFrames(5);
        Back();
        ASSERT_TRUE(RunUntilScene(next, 60)) << world->SceneName();
    }
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Stage2", "ResultLayer", "MenuLayer", "TitleLayer"}));
}

TEST_F(ScreenBase, TheBackKeyLeavesAPlayScreenForTheResultOnAndroidOnly) {
    const BackKey platforms[] = {{engine::Platform::Android, true},
                                 {engine::Platform::Ios, false},
                                 {engine::Platform::Desktop, false}};
    for (const auto& p : platforms) {
        Open("Stage3", {{"DB_HELP_DONE", 1}}, p.platform);
        Back();
        RunFrames(120);
        EXPECT_FALSE(world->QuitRequested());
        EXPECT_EQ(world->SceneName(), p.quits ? "ResultLayer" : "Stage3") << engine::PlatformName(p.platform);
    }
}

}  // namespace
