// The advert service on the real game: the banner, the interstitial on every fourth pass to the
// result screen, the launch event, and adverts switched off.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Layout.h"
#include "engine/sdk/FileAnalytics.h"
#include "services/AdManager.h"

namespace {

using vorrel::AdManager;

class Adverts : public GameFixture {
  protected:
    // Launches the game on stage 1 and waits until the adverts have had time to load.
    void Launch(const std::string& ads, engine::Platform platform = engine::Platform::Desktop,
                std::vector<std::pair<std::string, int>> presets = {}) {
        engine::Options o;
        o.ads = ads;
        o.platform = platform;
        presets.emplace_back("DB_HELP_DONE", 1);
        Reset(presets, o);
        ASSERT_TRUE(Boot("Stage1"));
        RunFrames(LOAD_FRAMES);
    }

    // Leaves the stage early for the result screen; true when the interstitial showed on the way.
    bool PassToResult() {
        const size_t shown = What("interstitial-shown");
        Click("BtnGiveUp");
        EXPECT_TRUE(RunUntil([&] { return world->SceneName() == "ResultLayer"; }, 120));
        return What("interstitial-shown") > shown;
    }
    // Back from the result screen to the stage, closing the advert first if it is up.
    void Retry() {
        if (Shown("AdInterstitial")) Click("AdInterstitialClose");
        Click("BtnRetry");
        EXPECT_TRUE(RunUntilScene("Stage1", 120));
    }

    size_t What(const std::string& what) const { return FramesOf("ad", "what", what).size(); }
    long long FrameOf(const std::string& event, const std::string& key, const std::string& value) const {
        const auto frames = FramesOf(event, key, value);
        return frames.empty() ? -1 : frames.front();
    }
    size_t LogCount(const std::string& text) const { return FramesOf("log", "text", text).size(); }
    bool Shown(const std::string& object) const {
        engine::Object* o = world->Find(object);
        return o && o->ActiveInHierarchy();
    }

    // The dependency check answers from a worker thread: frames a millisecond apart until `done`.
    template <class P>
    bool AwaitCheck(P done) {
        for (int ms = 0; ms < 5000 && !done(); ++ms) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static constexpr int LOAD_FRAMES = 40;  // the house adverts come 0.5 s after their request
};

TEST_F(Adverts, EveryFourthPassToTheResultShowsTheLoadedInterstitialWhileTheResultLoads) {
    Launch("load");
    EXPECT_TRUE(Shown("AdBanner"));
    std::vector<bool> shown;
    for (int pass = 1; pass <= 8; ++pass) {
        SCOPED_TRACE(pass);
        const bool advert = PassToResult();
        shown.push_back(advert);
        EXPECT_TRUE(Shown("AdBanner")) << "the banner stays over every screen";
        if (advert) {
            // The result screen loads behind the advert as it opens.
            const auto shownAt = Events("ad");
            long long at = -1;
            for (const auto& e : shownAt)
                if (e["what"] == "interstitial-shown") at = e["frame"];
            EXPECT_EQ(Events("scene").back()["frame"].get<long long>(), at + 1);
            EXPECT_TRUE(Shown("AdInterstitial"));
            const size_t requests = What("interstitial-request");
            Click("AdInterstitialClose");
            EXPECT_FALSE(Shown("AdInterstitial"));
            EXPECT_EQ(What("interstitial-request"), requests + 1) << "a new one is asked for at once";
            RunFrames(LOAD_FRAMES);
        }
        Retry();
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    EXPECT_EQ(What("interstitial-closed"), 2u);
}

// On a phone the back key over the interstitial closes it and does nothing else: the result screen
// under it stays, and the game does not quit.
TEST_F(Adverts, TheBackKeyOverTheInterstitialClosesItAndNothingElse) {
    for (const engine::Platform platform : {engine::Platform::Android, engine::Platform::Ios}) {
        SCOPED_TRACE(engine::PlatformName(platform));
        Launch("load", platform);
        for (int pass = 1; pass <= 3; ++pass) {
            ASSERT_FALSE(PassToResult());
            Retry();
        }
        ASSERT_TRUE(PassToResult());
        ASSERT_TRUE(Shown("AdInterstitial"));
        Back();
        EXPECT_FALSE(Shown("AdInterstitial"));
        EXPECT_EQ(What("interstitial-closed"), 1u);
        EXPECT_FALSE(world->QuitRequested());
        RunFrames(30);
        EXPECT_EQ(world->SceneName(), "ResultLayer");
    }
}

TEST_F(Adverts, ANotLoadedFourthCallShowsNothingAndAsksAnewSoTheNextChanceIsTheEighth) {
    // The calls come before the first interstitial has had time to load.
    engine::Options o;
    Reset({}, o);
    ASSERT_TRUE(Boot("ResultLayer"));
    AdManager* ads = AdManager::Of(*game);
    ASSERT_TRUE(ads && ads->CanAd());
    for (int call = 1; call <= 4; ++call) EXPECT_FALSE(ads->ShowInterAd([] {})) << call;
    EXPECT_EQ(LogCount("AdNet 全面広告の準備ができていません"), 4u);
    EXPECT_EQ(What("interstitial-destroyed"), 4u);
    EXPECT_EQ(What("interstitial-request"), 5u);
    RunFrames(LOAD_FRAMES);
    for (int call = 5; call <= 7; ++call) EXPECT_FALSE(ads->ShowInterAd([] {})) << call;
    EXPECT_EQ(What("interstitial-shown"), 0u);
    bool opened = false;
    EXPECT_TRUE(ads->ShowInterAd([&] { opened = true; })) << "the 8th call";
    EXPECT_EQ(What("interstitial-shown"), 1u);
    EXPECT_TRUE(opened) << "the caller moves on as the advert opens";
}

TEST_F(Adverts, AnInterstitialThatFailsOrNeverLoadsIsLoggedAndTheStageControllerShowsTheResult) {
    struct Case {
        const char* ads;
        size_t failedLines;
    };
    for (const Case& c : {Case{"fail", 1}, Case{"never", 0}}) {
        SCOPED_TRACE(c.ads);
        Launch(c.ads);
        EXPECT_EQ(LogCount("AdNet 広告読み込み失敗"), c.failedLines);
        EXPECT_FALSE(Shown("AdBanner"));
        for (int pass = 1; pass <= 4; ++pass) {
            EXPECT_FALSE(PassToResult());
            Retry();
        }
        EXPECT_EQ(LogCount("AdNet 全面広告の準備ができていません"), 4u);
        EXPECT_EQ(What("interstitial-request"), 5u);
        EXPECT_EQ(Events("analytics").size(), 1u) << "the launch event does not wait for adverts";
    }
}

TEST_F(Adverts, ATapOnTheAdvertOpensTheAdvertisersPageAndItStaysUntilClosed) {
    Launch("load");
    for (int pass = 1; pass <= 3; ++pass) {
        PassToResult();
        Retry();
    }
    ASSERT_TRUE(PassToResult());
    // A press where a result button lies under the advert is a tap on the advert, not on the button.
    engine::CanvasRect retry;
    ASSERT_TRUE(engine::WidgetRect(engine::CurrentView(*world), *world->Find("BtnRetry"), retry));
    const size_t sounds = Sounds().size();
    engine::FrameInput press;
    press.presses.push_back(retry.centre);
    Frame(press);
    RunFrames(30);
    EXPECT_EQ(world->SceneName(), "ResultLayer");
    EXPECT_EQ(Sounds().size(), sounds) << "no click of a result button";

    ASSERT_EQ(Events("url").size(), 1u);
    EXPECT_EQ(Events("url")[0]["url"].get<std::string>().rfind("https://www.example.org/apps/", 0), 0u);
    EXPECT_EQ(LogCount("AdNet アプリから離れました"), 1u);
    EXPECT_TRUE(Shown("AdInterstitial"));
    Click("AdInterstitialClose");
    EXPECT_FALSE(Shown("AdInterstitial"));
}

TEST_F(Adverts, OffByTheStoredSwitchNothingOfTheNetworkOrAnalyticsIsTouched) {
    Launch("load", engine::Platform::Android, {{"DB_AD_OFF", 1}});
    EXPECT_FALSE(AdManager::Of(*game)->CanAd());
    for (int pass = 1; pass <= 4; ++pass) {
        EXPECT_FALSE(PassToResult());
        Retry();
    }
    RunFrames(LOAD_FRAMES);
    EXPECT_TRUE(Events("ad").empty());
    EXPECT_TRUE(Events("analytics").empty());
    EXPECT_EQ(world->Find("AdNetwork"), nullptr);
    EXPECT_FALSE(AdManager::Of(*game)->ShowInterAd([] {})) << "a call while off asks nothing of the network";
    EXPECT_TRUE(Events("ad").empty());
}

TEST_F(Adverts, TheLaunchEventNamesThePlatformAndOnAndroidWaitsForTheDependencyCheck) {
    Launch("load", engine::Platform::Ios);
    ASSERT_EQ(Events("analytics").size(), 1u);
    EXPECT_EQ(Events("analytics")[0], (nlohmann::json{{"frame", 0},
                                                      {"event", "analytics"},
                                                      {"name", "vorrel_iOS"},
                                                      {"param", "Awake"},
                                                      {"value", 1.0}}));

    Launch("load", engine::Platform::Android);
    ASSERT_TRUE(AwaitCheck([&] { return !Events("analytics").empty(); }));
    RunFrames(5);
    ASSERT_EQ(Events("analytics").size(), 1u);
    EXPECT_EQ(Events("analytics")[0]["name"], "vorrel_Android");
    EXPECT_GE(Events("analytics")[0]["frame"].get<long long>(), 1) << "after the check, on a later frame";

    // A failed check: one error line, no launch event, and the adverts go on.
    engine::Log quiet;
    engine::sdk::FileAnalytics failing("", quiet, engine::sdk::DependencyStatus::UnavailableMissing);
    analytics = &failing;
    Launch("load", engine::Platform::Android);
    ASSERT_TRUE(AwaitCheck(
        [&] { return LogCount("Could not resolve all analytics dependencies: UnavailableMissing") > 0; }));
    RunFrames(5);
    EXPECT_TRUE(Events("analytics").empty());
    EXPECT_EQ(LogCount("Could not resolve all analytics dependencies: UnavailableMissing"), 1u);
    EXPECT_TRUE(Shown("AdBanner"));
    EXPECT_EQ(What("interstitial-loaded"), 1u);
    EndGame();
}

}  // namespace
