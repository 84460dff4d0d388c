#pragma once

#include <functional>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/sdk/Ads.h"
#include "services/Util.h"

namespace vorrel {

// The adverts: a banner at the top of every screen and an interstitial on every fourth move to
// the result screen; and the launch analytics event. One object made at launch.
class AdManager : public engine::Behaviour {
  public:
    ~AdManager() override;

    // The load hook: creates the single object before the first screen loads.
    static void RuntimeTest(engine::Engine& engine);
    // The engine's advert service; null before it exists.
    static AdManager* Of(const engine::Engine& engine) { return engine.GetWorld().Service<AdManager>(); }

    // True when it shows a full-screen advert now; `onOpened` runs once the advert is up, so
    // whoever asked can move on under it.
    bool ShowInterAd(std::function<void()> onOpened);
    // Adverts are on for this run of the game.
    bool CanAd() const { return _canAd; }

  private:
    using Sender = engine::sdk::InterstitialAd;
    using Args = engine::sdk::AdEventArgs;

    void Awake() override;
    void RequestBannerAd();
    void RequestInterAd();
    void TestMode(engine::sdk::AdRequestBuilder& builder);
    void ClosedInterAd(Sender& sender, const Args& args);
    void FailedInterAd(Sender& sender, const Args& args);
    void LeavingInterAd(Sender& sender, const Args& args);
    void OpeningInterAd(Sender& sender, const Args& args);
    bool IsAndroid() const;

    int _interCnt = 0;
    std::function<void()> _onInterOpened;
    std::unique_ptr<engine::sdk::InterstitialAd> _interAd;
    bool _canAd = false;

    static constexpr int INTER_AD_CNT = 4;
};

}  // namespace vorrel
