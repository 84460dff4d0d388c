#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/HouseAdsView.h"
#include "engine/sdk/Ads.h"

namespace engine {
class Engine;
}

namespace engine::sdk {

// How house adverts come in: after a short delay, as a failure, or never (--ads).
enum class HouseLoad { Load, Fail, Never };
// "load", "fail" or "never"; false for anything else.
bool ParseHouseLoad(const std::string& text, HouseLoad& out);

// This build's own advertising network. It shows house adverts for the maker's other apps from
// local pictures, listed in assets/ads/house.json, over every screen. Requests from test devices
// get the test banner and a "Test Ad" mark. Every step shows in the trace as an "ad" event.
class HouseAds : public AdNetwork {
  public:
    static constexpr double LOAD_SECONDS = 0.5;

    HouseAds(Engine& engine, HouseLoad load);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void Initialize(const std::string& appId) override;
    AdSize AnchoredAdaptiveBannerSize(float width) override;
    BannerView& CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

  private:
    class Banner;
    class Interstitial;
    struct Creatives {
        HouseCreative banner;
        HouseCreative testBanner;
        std::vector<HouseCreative> interstitials;
    };
    // The creatives are read when the first advert is served.
    const Creatives& GetCreatives();
    void ReadCreatives();
    const HouseCreative* NextInterstitialCreative();

    Engine& engine_;
    HouseLoad load_;
    Creatives creatives_;
    bool creativesRead_ = false;
    size_t nextInterstitial_ = 0;
    // The view while its object lives (it goes with the engine's persistent objects).
    std::shared_ptr<HouseAdsView*> view_ = std::make_shared<HouseAdsView*>(nullptr);
    std::vector<std::unique_ptr<Banner>> banners_;
};

}  // namespace engine::sdk
