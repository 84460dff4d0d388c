// Moves between screens through the real scenes' buttons: one move per screen, the delay and
// click, the help-first rule, the retry, the stored menu page and the outside pages.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "navigation/CanvasBase.h"
#include "screens/ScreenFixture.h"

namespace {

// Each test boots a fresh game on one scene with chosen stored values, presses buttons by name or
// calls the canvas directly, and lets frames run. It then compares the logged scene, sound and url
// events, and the stored numbers, with exact expectations. Settle runs 12 frames, enough for a
// move that loads 10 frames after its press. A press made before that point falls inside the wait,
// which several tests do on purpose.
class Navigation : public ScreenFixture {};

struct DoublePress {
    std::string scene, first, second, leadsTo;
};

TEST_F(Navigation, TwoPressesWithinTheDelayLeadOnceWithOneClick) {
    // The first three cases press two different buttons, the last two the same one twice.
    // HelpLayer leads to Stage1 here because no DB_HELP_FROM is stored; a stored 1 would lead to
    // EditLayer.
    const DoublePress cases[] = {
        {"TitleLayer", "BtnStart", "BtnEdit", "MenuLayer"},
        {"EditLayer", "BtnBack", "BtnHelp", "TitleLayer"},
        {"ResultLayer", "BtnMenu", "BtnTitle", "MenuLayer"},
        {"MenuLayer", "BtnBack", "BtnBack", "TitleLayer"},
        {"HelpLayer", "BtnNext", "BtnNext", "Stage1"},
    };
    for (const auto& c : cases) {
        Open(c.scene, {{"DB_HELP_DONE", 1}});
        Click(c.first);
        const long long pressFrame = world->Frame();
        RunFrames(4);
        Click(c.second);
        // Long enough for a second move to show: had the second press started its own, it would
        // load 10 frames later, well within these 40.
        RunFrames(40);
        EXPECT_EQ(Scenes(), (std::vector<std::string>{c.scene, c.leadsTo})) << c.scene;
        EXPECT_EQ(Clicks(), 1) << c.scene;
        // Stops the test here on a wrong count, because the next line reads the second event. The
        // first one is the load by Open.
        ASSERT_EQ(Events("scene").size(), 2u);
        EXPECT_EQ(Events("scene")[1]["frame"].get<long long>() - pressFrame, LEAVE_FRAMES) << c.scene;
    }
}

TEST_F(Navigation, TheFirstStageStartShowsHowToPlayAndItsNextStartsStageOne) {
    Open("MenuLayer");
    Click("Btn1");
    Settle();
    EXPECT_EQ(world->SceneName(), "HelpLayer");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Stored("DB_HELP_DONE"), 1);
    // Stored gives -1 for a missing key, so 0 shows that the press really wrote the value.
    EXPECT_EQ(Stored("DB_HELP_FROM"), 0);
    Click("BtnNext");
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuLayer", "HelpLayer", "Stage1"}));
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(Navigation, TheFirstStageStartClicksOnTheWayToHowToPlayEvenWhenAskedSilently) {
    Open("MenuLayer");
    // The false asks for no click, yet the detour to HelpLayer makes one.
    Find<vorrel::CanvasBase>("Canvas")->GoGame(3, false);
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuLayer", "HelpLayer"}));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Navigation, OnceHelpIsDoneAStageButtonStartsItsStage) {
    // Progress 3 is the least that unlocks Btn3; a locked button would start nothing.
    Open("MenuLayer", {{"DB_HELP_DONE", 1}, {"DB_MAX_STAGE_NO", 3}});
    Click("Btn3");
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"MenuLayer", "Stage3"}));
}

TEST_F(Navigation, HowToPlayOpenedFromTheSettingsReturnsToThem) {
    Open("EditLayer", {{"DB_HELP_DONE", 1}});
    Click("BtnHelp");
    Settle();
    // This stored 1 is what sends BtnNext back to EditLayer instead of on to Stage1.
    EXPECT_EQ(Stored("DB_HELP_FROM"), 1);
    Click("BtnNext");
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"EditLayer", "HelpLayer", "EditLayer"}));
}

TEST_F(Navigation, TappingTheHowToPlayWordsOfTheSettingsOpensItToo) {
    Open("EditLayer", {{"DB_HELP_DONE", 1}});
    engine::FrameInput tap;
    // The tap goes in as raw input at a fixed point, not through a named button, so moving the
    // words in the scene means changing this position too.
    tap.presses.push_back({0, -235});  // on the words under the help button
    Frame(tap);
    Settle();
    EXPECT_EQ(world->SceneName(), "HelpLayer");
    EXPECT_EQ(Stored("DB_HELP_FROM"), 1);
}

struct Retry {
    std::vector<std::pair<std::string, int>> presets;
    std::string leadsTo;
};

TEST_F(Navigation, RetryReplaysTheStoredStage) {
    const Retry cases[] = {
        {{{"DB_HELP_DONE", 1}, {"DB_STAGE_SELECT", 7}}, "Stage7"},
        {{{"DB_HELP_DONE", 1}}, "Stage1"},        // nothing started yet: stage 1
        {{{"DB_STAGE_SELECT", 4}}, "HelpLayer"},  // help never seen: the help screen first
    };
    for (const auto& c : cases) {
        Open("ResultLayer", c.presets);
        Click("BtnRetry");
        Settle();
        EXPECT_EQ(world->SceneName(), c.leadsTo);
        EXPECT_EQ(Clicks(), 1);
    }
}

TEST_F(Navigation, TheKeyFOnTheResultScreenRetriesOnceWhenPressedTwice) {
    Open("ResultLayer", {{"DB_HELP_DONE", 1}, {"DB_STAGE_SELECT", 12}});
    Key('f');
    // The second key press comes 3 frames into the 10-frame wait, so it must add neither a scene
    // nor a click.
    RunFrames(3);
    Key('f');
    Settle();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"ResultLayer", "Stage12"}));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Navigation, TheResultScreensOtherButtonsLeadToTheStagesAndTheTitle) {
    Open("ResultLayer", {{"DB_MENU_PAGE", 2}});
    Click("BtnMenu");
    Settle();
    EXPECT_EQ(world->SceneName(), "MenuLayer");
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 2);
    // A second fresh game is needed, since the first press has already left ResultLayer. BtnMenu
    // keeps page 2, while BtnTitle resets it.
    Open("ResultLayer", {{"DB_MENU_PAGE", 2}});
    Click("BtnTitle");
    Settle();
    EXPECT_EQ(world->SceneName(), "TitleLayer");
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 0);
}

TEST_F(Navigation, TheMenuPageIsZeroAfterTheTitleAndAfterAStageStart) {
    Open("EditLayer", {{"DB_MENU_PAGE", 2}});
    Click("BtnBack");
    // Read without Settle: the page is zeroed by the press itself, not by the later load.
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 0);
    Open("ResultLayer", {{"DB_MENU_PAGE", 2}, {"DB_HELP_DONE", 1}});
    Click("BtnRetry");
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 0);
    // Written even when the screen is already leaving.
    Open("ResultLayer", {{"DB_HELP_DONE", 1}});
    Click("BtnMenu");
    // Puts a page back after BtnMenu, so the 0 read below can only come from the BtnTitle press.
    // That press still writes the page although its move is dropped and MenuLayer loads.
    store.SetInt("DB_MENU_PAGE", 2);
    Click("BtnTitle");
    EXPECT_EQ(Stored("DB_MENU_PAGE"), 0);
    Settle();
    EXPECT_EQ(world->SceneName(), "MenuLayer");
}

TEST_F(Navigation, GivingUpAStageLeadsToTheResultOnceWithOneClick) {
    Open("Stage5", {{"DB_HELP_DONE", 1}});
    Click("BtnGiveUp");
    RunFrames(3);
    Click("BtnGiveUp");
    EXPECT_TRUE(RunUntilScene("ResultLayer", 120));
    // Gives a move from the second press time to land, so the exact scene list below would reveal
    // it.
    RunFrames(30);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Stage5", "ResultLayer"}));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Navigation, TheEndingLoadsAtOnceAndSilentlyEvenWhileTheScreenIsLeaving) {
    Open("ResultLayer");
    Click("BtnMenu");
    Find<vorrel::CanvasBase>("Canvas")->GoClear();
    Settle();
    // The ending replaced the screen before its own move was due, and that move died with it.
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"ResultLayer", "ClearLayer"}));
    // The one click belongs to BtnMenu; GoClear adds none.
    EXPECT_EQ(Clicks(), 1);
}

struct OutsidePage {
    std::string button;
    engine::Platform platform;
    std::string url;
};

TEST_F(Navigation, OutsidePagesOpenAfterTheirClickOncePerPress) {
    const std::string web = std::string("https://") + build_settings::WEB_HOST;
    const std::string iosStore = std::string("https://") + build_settings::APP_STORE_HOST + "/jp/developer/" +
                                 build_settings::IOS_DEVELOPER + "/id" + build_settings::IOS_DEVELOPER_ID;
    // Desktop expects the same store page as iOS; only Android gets the web page for BtnStore.
    const OutsidePage cases[] = {
        {"BtnPolicy", engine::Platform::Android, web + "/web/policy.html"},
        {"BtnPolicy", engine::Platform::Ios, web + "/web/policy.html"},
        {"BtnStore", engine::Platform::Android, web + "/web/android.html"},
        {"BtnStore", engine::Platform::Ios, iosStore},
        {"BtnStore", engine::Platform::Desktop, iosStore},
    };
    for (const auto& c : cases) {
        Open("TitleLayer", {}, c.platform);
        Click(c.button);
        const long long first = world->Frame();
        // Unlike a move between screens, a second press inside the wait is not dropped: each press
        // opens its own page and makes its own click.
        RunFrames(2);
        Click(c.button);
        const long long second = world->Frame();
        RunFrames(20);
        const auto urls = Events("url");
        ASSERT_EQ(urls.size(), 2u) << c.button;
        EXPECT_EQ(urls[0]["url"], c.url);
        EXPECT_EQ(urls[1]["url"], c.url);
        // 9 frames is the 0.15 s wait alone. A screen move takes 10 because the scene loads on the
        // frame after.
        EXPECT_EQ(urls[0]["frame"].get<long long>(), first + 9);
        EXPECT_EQ(urls[1]["frame"].get<long long>(), second + 9);
        EXPECT_EQ(Clicks(), 2);
        EXPECT_EQ(world->SceneName(), "TitleLayer");
    }
}

}  // namespace
