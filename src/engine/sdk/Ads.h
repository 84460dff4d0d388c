#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

// A banner's size on the canvas, in design pixels.
struct AdSize {
    // As wide as the screen, whatever its width is now or later.
    static constexpr float FULL_WIDTH = -1;
    float width = 0;
    float height = 0;
};

enum class AdPosition { Top, Bottom };

// What an advert request carries: the devices that must get test adverts only.
struct AdRequest {
    std::vector<std::string> testDevices;
};

class AdRequestBuilder {
  public:
    // "SIMULATOR" stands for every simulator and emulator.
    static constexpr const char* SIMULATOR = "SIMULATOR";

    AdRequestBuilder& AddTestDevice(std::string deviceId) {
        request_.testDevices.push_back(std::move(deviceId));
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

struct AdEventArgs {
    std::string message;  // why a load failed; empty for the other events
};

class InterstitialAd;
using InterstitialHandler = std::function<void(InterstitialAd& sender, const AdEventArgs& args)>;

// A banner: it shows itself once loaded and stays until the game ends. The network owns it.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
};

// A full-screen advert. Its events arrive on the main thread, and a handler may destroy the
// advert that raised it.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    InterstitialHandler OnAdClosed;
    InterstitialHandler OnAdFailedToLoad;
    InterstitialHandler OnAdLeavingApplication;  // a tap on the advert leaves the game
    InterstitialHandler OnAdOpening;

    virtual void LoadAd(const AdRequest& request) = 0;
    // Loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Takes it off the screen if shown; it raises nothing more.
    virtual void Destroy() = 0;
};

// The advertising network, as the game uses it.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // Once, before any request.
    virtual void Initialize(const std::string& appId) = 0;
    // The height an anchored banner takes at this width in the current orientation.
    virtual AdSize AnchoredAdaptiveBannerSize(float width) = 0;
    virtual BannerView& CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

}  // namespace engine::sdk
