/*
 * Serves adverts from a local list: a request waits LOAD_SECONDS as a routine on the persistent
 * HouseAdsView, then takes a creative or ends as a failure. Initialize must come first, because
 * the view it builds runs those routines and holds the widgets; until then a load returns without
 * effect. Banners and interstitials share the network's load mode, creative list and view handle,
 * which is a shared cell that reads null once the view has gone and so is tested before use. A
 * banner appears as soon as it arrives, while an interstitial waits for Show.
 */
#include "engine/app/HouseAds.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFiles.h"

namespace engine::sdk {

namespace {

bool ForTestDevice(const AdRequest& request) {
    // The desktop counts as a simulator.
    const auto& devices = request.testDevices;
    return std::find(devices.begin(), devices.end(), AdRequestBuilder::SIMULATOR) != devices.end();
}

// A missing key becomes an empty string, and an empty picture counts as no advert. A value of the
// wrong type throws, which ReadCreatives catches.
HouseCreative CreativeFrom(const nlohmann::json& j) {
    return {j.value("picture", std::string()), j.value("page", std::string())};
}

}  // namespace

// The match is exact, and `out` is left untouched when the result is false.
bool ParseHouseLoad(const std::string& text, HouseLoad& out) {
    if (text == "load")
        out = HouseLoad::Load;
    else if (text == "fail")
        out = HouseLoad::Fail;
    else if (text == "never")
        out = HouseLoad::Never;
    else
        return false;
    return true;
}

// --- the banner ------------------------------------------------------------------------------

class HouseAds::Banner : public BannerView {
  public:
    Banner(HouseAds& network, AdSize size, AdPosition position)
        : network_(network), size_(size), position_(position) {}

    void LoadAd(const AdRequest& request) override {
        HouseAdsView* view = *network_.view_;
        if (!view) return;
        network_.engine_.GetWorld().GetTrace().Event("ad", {{"what", "banner-request"}});
        // The request stays in the trace with no answer after it.
        if (network_.load_ == HouseLoad::Never) return;
        view->StartRoutine(Arrive(ForTestDevice(request)));
    }

  private:
    // The network owns the banner and the routine dies with the view, so both outlive the wait.
    Routine Arrive(bool testMode) {
        co_await Wait(LOAD_SECONDS);
        HouseAdsView* view = *network_.view_;
        const Creatives& creatives = network_.GetCreatives();
        const HouseCreative& creative = testMode ? creatives.testBanner : creatives.banner;
        // An empty picture, from a missing or malformed list, ends the same way as a forced
        // failure: an event and no banner.
        if (!view || network_.load_ == HouseLoad::Fail || creative.picture.empty()) {
            network_.engine_.GetWorld().GetTrace().Event("ad", {{"what", "banner-failed"}});
            co_return;
        }
        view->ShowBanner(size_, position_, creative);
        network_.engine_.GetWorld().GetTrace().Event("ad", {{"what", "banner-loaded"}});
    }

    HouseAds& network_;
    AdSize size_;
    AdPosition position_;
};

// --- the interstitial ------------------------------------------------------------------------

class HouseAds::Interstitial : public InterstitialAd {
  public:
    explicit Interstitial(HouseAds& network) : network_(network) {}
    // Its callbacks and pending load find it gone; the engine may be shutting down, so the view
    // is left alone.
    ~Interstitial() override { *self_ = nullptr; }

    // One load for each object: any state but New is refused, so after a failure the caller needs
    // a new advert. With Never the state stays Loading, so IsLoaded stays false and Show does
    // nothing.
    void LoadAd(const AdRequest& request) override {
        HouseAdsView* view = *network_.view_;
        if (!view || state_ != State::New) return;
        state_ = State::Loading;
        testMode_ = ForTestDevice(request);
        Trace("interstitial-request");
        if (network_.load_ == HouseLoad::Never) return;
        view->StartRoutine(Arrive(self_, network_.load_));
    }

    bool IsLoaded() const override { return state_ == State::Loaded; }

    void Show() override {
        HouseAdsView* view = *network_.view_;
        if (state_ != State::Loaded || !view || view->InterstitialShown()) return;
        // Set before any handler runs, so a handler that calls Show again is turned away by the
        // state test.
        state_ = State::Shown;
        Trace("interstitial-shown");
        const std::shared_ptr<Interstitial*> self = self_;
        view->ShowInterstitial(
            creative_, testMode_,
            [self] {
                if (*self) (*self)->Raise(&InterstitialAd::OnAdClosed, {});
            },
            [self] {
                if (*self) (*self)->Raise(&InterstitialAd::OnAdLeavingApplication, {});
            });
        // Kept last: the handler may destroy this advert, so no member may be touched afterwards.
        Raise(&InterstitialAd::OnAdOpening, {});
    }

    // Clearing the cell silences a load still waiting and both of the view's callbacks. Unlike the
    // destructor, this also takes a shown advert off the screen.
    void Destroy() override {
        if (state_ == State::Destroyed) return;
        if (HouseAdsView* view = *network_.view_; view && state_ == State::Shown) view->HideInterstitial();
        state_ = State::Destroyed;
        *self_ = nullptr;
        Trace("interstitial-destroyed");
    }

  private:
    enum class State { New, Loading, Loaded, Failed, Shown, Destroyed };

    // Static, and given the shared cell instead of `this`: the caller owns the advert and may drop
    // it during the wait. The routine keeps the cell alive and finds null in it.
    static Routine Arrive(std::shared_ptr<Interstitial*> self, HouseLoad load) {
        co_await Wait(LOAD_SECONDS);
        if (*self) (*self)->Arrived(load);
    }

    void Arrived(HouseLoad load) {
        // A forced failure does not ask for a creative, so it leaves the rotation where it was.
        const HouseCreative* creative =
            load == HouseLoad::Load ? network_.NextInterstitialCreative() : nullptr;
        if (!creative) {
            state_ = State::Failed;
            Trace("interstitial-failed");
            Raise(&InterstitialAd::OnAdFailedToLoad, {"No fill"});
            return;
        }
        creative_ = *creative;
        state_ = State::Loaded;
        Trace("interstitial-loaded");
    }

    // Copied before the call: the handler may destroy this advert, and the handler with it.
    void Raise(InterstitialHandler InterstitialAd::*event, const AdEventArgs& args) {
        const InterstitialHandler handler = this->*event;
        if (handler) handler(*this, args);
    }

    void Trace(const char* what) { network_.engine_.GetWorld().GetTrace().Event("ad", {{"what", what}}); }

    HouseAds& network_;
    // Points back to this advert for the routine and the view's callbacks, which hold copies of
    // the shared pointer. It holds null after Destroy or destruction.
    std::shared_ptr<Interstitial*> self_ = std::make_shared<Interstitial*>(this);
    State state_ = State::New;
    bool testMode_ = false;
    HouseCreative creative_;
};

// --- the network -----------------------------------------------------------------------------

HouseAds::HouseAds(Engine& engine, HouseLoad load) : engine_(engine), load_(load) {}

// Defined here because the header only declares Banner, and destroying the vector of unique_ptr
// needs the complete type.
HouseAds::~HouseAds() = default;

void HouseAds::Initialize(const std::string&) {
    // A repeated call does nothing while the view lives; once it has gone with its object, a new
    // one is built.
    if (*view_) return;
    Object* object = engine_.GetWorld().PersistentScene().Create(HouseAdsView::OBJECT_NAME);
    auto* view = static_cast<HouseAdsView*>(
        object->Attach(std::make_unique<HouseAdsView>(), HouseAdsView::CLASS_NAME));
    view->Build();
    engine_.GetWorld().Awaken(*object);
    // Published after Build, so a load cannot reach a view whose widgets are still null.
    view_ = view->Handle();
    engine_.GetWorld().GetTrace().Event("ad", {{"what", "initialise"}});
}

void HouseAds::ReadCreatives() {
    const std::string path = engine_.GetWorld().Files().AssetDir() + "/ads/house.json";
    std::ifstream in(path);
    // With exceptions turned off, text that is not JSON gives a discarded value instead of
    // throwing.
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!in || file.is_discarded() || !file.is_object()) {
        engine_.GetWorld().WriteLog("No house adverts: cannot read " + path);
        return;
    }
    try {
        creatives_.banner = CreativeFrom(file.value("banner", nlohmann::json::object()));
        creatives_.testBanner = CreativeFrom(file.value("testBanner", nlohmann::json::object()));
        // Entries without a picture are dropped here, so the rotation holds only adverts that name
        // one.
        for (const auto& j : file.value("interstitials", nlohmann::json::array()))
            if (HouseCreative c = CreativeFrom(j); !c.picture.empty()) creatives_.interstitials.push_back(c);
    } catch (const nlohmann::json::exception& e) {
        engine_.GetWorld().WriteLog("House adverts in " + path + " are malformed: " + e.what());
        // All or nothing: one entry of the wrong type also discards those already read, and later
        // requests then fail for want of a creative.
        creatives_ = {};
    }
}

const HouseAds::Creatives& HouseAds::GetCreatives() {
    if (!creativesRead_) {
        // Set before reading, so an unreadable file is logged once and not tried again for each
        // advert.
        creativesRead_ = true;
        ReadCreatives();
    }
    return creatives_;
}

// Shared by all interstitials of this network, in turn: with three entries the calls give 0, 1, 2,
// then 0 again. The pointer stays valid because the list is filled once and not changed after
// that.
const HouseCreative* HouseAds::NextInterstitialCreative() {
    GetCreatives();
    if (creatives_.interstitials.empty()) return nullptr;
    return &creatives_.interstitials[nextInterstitial_++ % creatives_.interstitials.size()];
}

// FULL_WIDTH is a marker and not a length, so the design width stands in for it; the view works
// out the height again from the canvas. For real widths, 768 gives 768 / 6.4 = 120, while 320
// gives 50, which is raised to 100.
AdSize HouseAds::AnchoredAdaptiveBannerSize(float width) {
    // A full-width banner follows the screen's width from frame to frame.
    if (width == AdSize::FULL_WIDTH) return {AdSize::FULL_WIDTH, HouseAdsView::AdaptiveHeight(kDesignWidth)};
    return {width, HouseAdsView::AdaptiveHeight(width)};
}

// The network keeps ownership. The reference survives later calls, because a growing vector moves
// the pointers and not the banners.
BannerView& HouseAds::CreateBannerView(const std::string&, AdSize size, AdPosition position) {
    banners_.push_back(std::make_unique<Banner>(*this, size, position));
    return *banners_.back();
}

// The caller owns the advert but must let it go before the network, which it holds by reference.
std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(*this);
}

}  // namespace engine::sdk
