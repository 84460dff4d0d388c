// This build's own advertising network, as any game would use it: what the interstitial raises,
// when and on which thread, and what it draws.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "engine/app/HouseAdsView.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"

namespace {

using engine::sdk::AdEventArgs;
using engine::sdk::InterstitialAd;

// Drives the engine's own advert network directly and notes what an interstitial raises. Start
// boots a game in the given load mode, creates the interstitial and hooks its handlers; the test
// then requests a load, runs frames and shows the advert. Each raised event is kept with its
// message, frame and thread, so order, timing and thread can be checked afterwards. The mode
// decides how a request ends: loaded, failed or left without an answer.
class HouseAds : public GameFixture {
  protected:
    // The game's own advert service stays off; the test drives the network itself.
    void Start(const std::string& ads) {
        engine::Options o;
        o.ads = ads;
        Reset({{"DB_AD_OFF", 1}}, o);
        // Some tests call Start twice, and events of the first part must not count in the second.
        raised.clear();
        ASSERT_TRUE(Boot("ResultLayer"));
        game->Ads().Initialize("adnet-0000000000000000~0000000000");
        interstitial = game->Ads().CreateInterstitial("adnet-0000000000000000/0000000000");
        // Makes one handler per event name. The frame and the thread are read when the event is
        // raised, not when the handler is hooked up.
        const auto record = [this](const char* name) {
            return [this, name](InterstitialAd&, const AdEventArgs& args) {
                raised.push_back({name, args.message, world->Frame(), std::this_thread::get_id()});
            };
        };
        // A successful load is not recorded, so the tests ask IsLoaded for it and the list of
        // raised events starts with "opening".
        interstitial->OnAdOpening = record("opening");
        interstitial->OnAdClosed = record("closed");
        interstitial->OnAdLeavingApplication = record("leaving");
        interstitial->OnAdFailedToLoad = record("failed");
    }
    std::vector<std::string> Raised() const {
        std::vector<std::string> names;
        for (const auto& r : raised) names.push_back(r.name);
        return names;
    }

    struct Raise {
        std::string name, message;
        long long frame;
        std::thread::id thread;
    };
    std::unique_ptr<InterstitialAd> interstitial;
    std::vector<Raise> raised;
};

TEST_F(HouseAds, TheInterstitialLoadsAfterAShortDelayShowsOverTheGameAndRaisesItsEventsOnTheMainThread) {
    Start("load");
    interstitial->LoadAd(engine::sdk::AdRequestBuilder().Build());
    // The 0.5 s delay is 30 frames. Checking after 29 and again one frame later pins it from both
    // sides.
    RunFrames(29);
    EXPECT_FALSE(interstitial->IsLoaded());
    Frame();
    EXPECT_TRUE(interstitial->IsLoaded()) << "0.5 s after the request";

    interstitial->Show();
    EXPECT_FALSE(interstitial->IsLoaded()) << "a shown advert is used up";
    // No frame has run since Show, so the event must be raised within the call itself.
    EXPECT_EQ(Raised(), std::vector<std::string>{"opening"});
    // Drawn after every widget of the screen, so it covers them.
    const auto order = engine::UiDrawOrder(*world);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back()->Name(), "AdInterstitialClose");
    EXPECT_FALSE(world->Find("AdInterstitialTestLabel")->ActiveSelf()) << "not a test request";

    // A tap on the body raises "leaving" but keeps the advert up, so the close button can still be
    // clicked next.
    Click("AdInterstitialBody");
    Click("AdInterstitialClose");
    Click("AdInterstitialClose");  // gone already: nothing more
    EXPECT_EQ(Raised(), (std::vector<std::string>{"opening", "leaving", "closed"}));
    for (const Raise& r : raised) EXPECT_EQ(r.thread, std::this_thread::get_id()) << r.name;
    EXPECT_FALSE(world->Find("AdInterstitial")->ActiveSelf());
}

TEST_F(HouseAds, AFailedLoadIsRaisedAndANeverLoadingOneStaysQuiet) {
    Start("fail");
    interstitial->LoadAd(engine::sdk::AdRequestBuilder().Build());
    RunFrames(40);
    EXPECT_FALSE(interstitial->IsLoaded());
    ASSERT_EQ(Raised(), std::vector<std::string>{"failed"});
    // A failure takes as long as a success: it arrives on frame 30, though 40 frames were run.
    EXPECT_EQ(raised[0].frame, 30);
    EXPECT_FALSE(raised[0].message.empty());
    // Showing an advert that failed to load does nothing, so "failed" stays the single event.
    interstitial->Show();
    EXPECT_EQ(Raised().size(), 1u) << "nothing to show";

    Start("never");
    interstitial->LoadAd(engine::sdk::AdRequestBuilder().Build());
    // Twenty times the usual delay of 30 frames, enough to tell an advert that never loads from a
    // late one.
    RunFrames(600);
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_TRUE(Raised().empty());
}

TEST_F(HouseAds, AHandlerMayDestroyTheAdvertAndADestroyedOneRaisesNothingMore) {
    Start("load");
    // Replaces the recording handler with one that destroys the advert in the middle of its own
    // event. The entry added after the reset shows that the handler ran to its end, and nothing
    // may follow it.
    interstitial->OnAdClosed = [this](InterstitialAd&, const AdEventArgs&) {
        interstitial.reset();
        raised.push_back({"closed", "", world->Frame(), std::this_thread::get_id()});
    };
    interstitial->LoadAd(engine::sdk::AdRequestBuilder().Build());
    RunFrames(40);
    interstitial->Show();
    Click("AdInterstitialClose");
    EXPECT_EQ(interstitial, nullptr);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"opening", "closed"}));

    // Destroyed while still loading: its load never arrives.
    Start("load");
    interstitial->LoadAd(engine::sdk::AdRequestBuilder().Build());
    // Destroy ends the advert's work but keeps the object, so IsLoaded and Show may still be
    // called and have no effect. The 60 frames are twice the load delay.
    interstitial->Destroy();
    RunFrames(60);
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    EXPECT_TRUE(Raised().empty());
}

TEST_F(HouseAds, ATestRequestGetsTheTestBannerAndTheTestMark) {
    Start("load");
    const auto size = game->Ads().AnchoredAdaptiveBannerSize(engine::sdk::AdSize::FULL_WIDTH);
    // A request counts as a test one through its test device. The banner and the interstitial
    // share it, and each shows its own mark for it.
    const auto testRequest = engine::sdk::AdRequestBuilder().AddTestDevice("SIMULATOR").Build();
    game->Ads()
        .CreateBannerView("adnet-0000000000000000/1", size, engine::sdk::AdPosition::Top)
        .LoadAd(testRequest);
    interstitial->LoadAd(testRequest);
    RunFrames(40);
    EXPECT_EQ(Find<engine::UiImage>("AdBanner")->picture.name, "test_banner");
    interstitial->Show();
    EXPECT_TRUE(world->Find("AdInterstitialTestLabel")->ActiveInHierarchy());
}

TEST_F(HouseAds, TheBannerSpansTheTopOfWhateverScreenItIsOn) {
    Start("load");
    const auto size = game->Ads().AnchoredAdaptiveBannerSize(engine::sdk::AdSize::FULL_WIDTH);
    game->Ads().CreateBannerView("adnet-0000000000000000/1", size, engine::sdk::AdPosition::Top).LoadAd({});
    RunFrames(40);
    struct Screen {
        int width, height;
        float bannerHeight;  // design pixels
    };
    // A phone, a taller phone and a tablet: the banner's height follows its width, within bounds,
    // and it keeps its picture's shape: on the tablet it is centred, narrower than the canvas.
    for (const Screen& s : {Screen{640, 1300, 100}, Screen{1080, 2400, 100}, Screen{1536, 2048, 140}}) {
        SCOPED_TRACE(s.width);
        // The banner is loaded once and only the screen changes, so the same banner has to follow
        // the new size after a single frame.
        game->SetScreenSize(s.width, s.height);
        Frame();
        const engine::View view = engine::CurrentView(*world);
        engine::CanvasRect banner;
        ASSERT_TRUE(engine::WidgetRect(view, *world->Find("AdBanner"), banner));
        // The picture is 6.4 times as wide as high: a height of 100 gives 640 and 140 gives 896.
        // The canvas width is the upper limit.
        EXPECT_NEAR(banner.size.x, std::min(view.CanvasSize().x, s.bannerHeight * 6.4f), 0.01);
        EXPECT_NEAR(banner.size.y, s.bannerHeight, 0.01);
        EXPECT_NEAR(banner.centre.x, 0, 0.01);
        // At the very top, or below the notch of a phone taller than 19.5:9 (the 1080 x 2400 one).
        EXPECT_EQ(view.safe.top > 0, s.height * 9 > s.width * 19.5f);
        // The origin is the middle of the canvas and y grows upwards, so the canvas ends at half
        // its height. The banner's top edge, its centre plus half its height, must meet that line
        // less the safe area.
        EXPECT_NEAR(banner.centre.y + banner.size.y / 2, view.CanvasSize().y / 2 - view.safe.top, 0.01);
    }
}

}  // namespace
