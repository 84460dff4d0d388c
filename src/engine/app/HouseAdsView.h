#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/sdk/Ads.h"

namespace engine {
class Object;
}

namespace engine::sdk {

// One house advert: its picture and the page a tap on it opens.
struct HouseCreative {
    std::string picture;
    std::string page;
};

// Draws the house adverts over every screen, from the persistent object "AdNetwork": the banner
// at the top and the full-screen interstitial with its close mark. Its widgets come after every
// screen's in drawing order, so they cover the game, and a tap on them reaches no button below.
class HouseAdsView : public Behaviour {
  public:
    static constexpr const char* OBJECT_NAME = "AdNetwork";
    static constexpr const char* CLASS_NAME = "HouseAdsView";

    // An anchored banner's height at a width (design pixels): the banner picture's shape, kept
    // between a phone's and a tablet's banner height.
    static float AdaptiveHeight(float width);

    HouseAdsView() : self_(std::make_shared<HouseAdsView*>(this)) {}
    ~HouseAdsView() override { *self_ = nullptr; }
    // Reads null once this view has gone with its object.
    std::shared_ptr<HouseAdsView*> Handle() const { return self_; }

    // Creates the hidden widgets under this object.
    void Build();
    void ShowBanner(AdSize size, AdPosition position, const HouseCreative& creative);
    // `onClose` runs after a tap on the close mark has taken the advert away; `onVisit` after a
    // tap on its body has opened the advertiser's page.
    void ShowInterstitial(const HouseCreative& creative, bool testMode, std::function<void()> onClose,
                          std::function<void()> onVisit);
    void HideInterstitial();
    bool InterstitialShown() const;

    // The buttons' operations.
    void CloseInterstitial();
    void VisitInterstitial();
    void VisitBanner();

    void Update() override;

  private:
    Object* Widget(const std::string& name, Object* parent, Vec2 anchor);
    void Layout();

    std::shared_ptr<HouseAdsView*> self_;
    Object* banner_ = nullptr;
    Object* interstitial_ = nullptr;
    Object* body_ = nullptr;
    Object* close_ = nullptr;
    Object* testLabel_ = nullptr;
    AdSize bannerSize_;
    AdPosition bannerPosition_ = AdPosition::Top;
    std::string bannerPage_;
    std::string interstitialPage_;
    std::function<void()> onClose_;
    std::function<void()> onVisit_;
};

}  // namespace engine::sdk
