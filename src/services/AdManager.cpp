/*
 * Runs the adverts as a single world service. Awake decides once whether adverts are on and, if
 * so, starts the network and requests a banner and an interstitial. The interstitial then goes
 * round in a cycle: ShowInterAd shows a loaded one, OpeningInterAd runs the caller's callback, and
 * ClosedInterAd requests the next. With adverts off _interAd stays null, so the _canAd flag has to
 * be tested before it is used.
 */
#include "services/AdManager.h"

#include <string>
#include <utility>

#include "BuildSettings.h"
#include "engine/core/Object.h"
#include "engine/io/Store.h"
#include "engine/sdk/Analytics.h"
#include "services/ServiceObject.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

namespace {

using engine::sdk::AdRequestBuilder;
using engine::sdk::DependencyStatus;

// The advert network's ids of this app and its two advert units, on each platform.
constexpr const char* IOS_APP_ID = build_settings::IOS_AD_APP_ID;
constexpr const char* IOS_UNIT_BANNER_ID = build_settings::IOS_AD_BANNER_ID;
constexpr const char* IOS_UNIT_INTER_ID = build_settings::IOS_AD_INTER_ID;
constexpr const char* ANDROID_APP_ID = build_settings::ANDROID_AD_APP_ID;
constexpr const char* ANDROID_UNIT_BANNER_ID = build_settings::ANDROID_AD_BANNER_ID;
constexpr const char* ANDROID_UNIT_INTER_ID = build_settings::ANDROID_AD_INTER_ID;

std::string NetworkLine(const char* words) {
    return std::string(build_settings::AD_NETWORK) + " " + words;
}

std::string LaunchEvent(const char* platform) {
    return std::string(Util::APP_NAME) + "_" + platform;
}

}  // namespace

AdManager::~AdManager() {
    GetWorld().Withdraw(*this);
}

void AdManager::RuntimeTest(engine::Engine& engine) {
    CreateServiceObject<AdManager>(engine, Util::AD_MANAGER);
}

bool AdManager::IsAndroid() const {
    return GetEngine().GetPlatform() == engine::Platform::Android;
}

void AdManager::Awake() {
    engine::Engine& engine = GetEngine();
    // A second instance stops here, before it registers or requests anything; its _canAd keeps the
    // initial false, so its ShowInterAd refuses too.
    if (Of(engine) != nullptr) return;
    engine.GetWorld().Provide(*this);
    _interCnt = 0;
    _canAd = true;
    if (Util::DEBUG_AD != 0) _canAd = false;
    // The setting is read only here, so changing it later has no effect on _canAd during this run.
    if (Settings(engine).AdOff()) _canAd = false;
    // Comes before the return for adverts off, so that CanAd can still be asked on later screens.
    engine.GetWorld().DontDestroyOnLoad(GetObject());
    if (!_canAd) return;

    engine.Ads().Initialize(IsAndroid() ? ANDROID_APP_ID : IOS_APP_ID);
    RequestBannerAd();
    RequestInterAd();
    if (!IsAndroid()) {
        engine.GetAnalytics().LogEvent(LaunchEvent("iOS"), "Awake", 1.0);
        return;
    }
    // On Android the launch event waits for the dependency check, while iOS has logged it above
    // and returned. The callback captures the engine and not this object, so it does not rely on
    // the manager still being there.
    engine.GetAnalytics().CheckAndFixDependencies([&engine](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            engine.GetAnalytics().LogEvent(LaunchEvent("Android"), "Awake", 1.0);
        } else {
            engine.GetWorld().WriteLog(std::string("Could not resolve all analytics dependencies: ") +
                                       engine::sdk::StatusName(status));
        }
    });
}

void AdManager::RequestBannerAd() {
    engine::sdk::AdNetwork& ads = GetEngine().Ads();
    const char* unitId = IsAndroid() ? ANDROID_UNIT_BANNER_ID : IOS_UNIT_BANNER_ID;
    const engine::sdk::AdSize size = ads.AnchoredAdaptiveBannerSize(engine::sdk::AdSize::FULL_WIDTH);
    engine::sdk::BannerView& banner = ads.CreateBannerView(unitId, size, engine::sdk::AdPosition::Top);
    AdRequestBuilder builder;
    if (Util::DEBUG_AD_TEST == 1) TestMode(builder);
    banner.LoadAd(builder.Build());
}

void AdManager::RequestInterAd() {
    _interAd = GetEngine().Ads().CreateInterstitial(IsAndroid() ? ANDROID_UNIT_INTER_ID : IOS_UNIT_INTER_ID);
    AdRequestBuilder builder;
    // Test devices have to be added before Build, which makes the request from what the builder
    // holds.
    if (Util::DEBUG_AD_TEST == 1) TestMode(builder);
    const engine::sdk::AdRequest request = builder.Build();
    // The handlers are attached before LoadAd, so that a load that fails straight away is reported
    // as well.
    _interAd->OnAdClosed = [this](Sender& s, const Args& a) { ClosedInterAd(s, a); };
    _interAd->OnAdFailedToLoad = [this](Sender& s, const Args& a) { FailedInterAd(s, a); };
    _interAd->OnAdLeavingApplication = [this](Sender& s, const Args& a) { LeavingInterAd(s, a); };
    _interAd->OnAdOpening = [this](Sender& s, const Args& a) { OpeningInterAd(s, a); };
    _interAd->LoadAd(request);
}

void AdManager::TestMode(AdRequestBuilder& builder) {
    builder.AddTestDevice(AdRequestBuilder::SIMULATOR);
    if (IsAndroid()) {
        GetWorld().WriteLog("テストモード Android");
        builder.AddTestDevice(build_settings::ANDROID_TEST_DEVICE);
    } else {
        GetWorld().WriteLog("テストモード iOS");
        for (const char* device : build_settings::IOS_TEST_DEVICES) builder.AddTestDevice(device);
    }
}

void AdManager::ClosedInterAd(Sender&, const Args&) {
    if (_interAd) _interAd->Destroy();
    RequestInterAd();
}

void AdManager::FailedInterAd(Sender&, const Args&) {
    GetWorld().WriteLog(NetworkLine("広告読み込み失敗"));
}

void AdManager::LeavingInterAd(Sender&, const Args&) {
    GetWorld().WriteLog(NetworkLine("アプリから離れました"));
}

void AdManager::OpeningInterAd(Sender&, const Args&) {
    // The exchange empties the member before the call, so a callback runs at most once, and one
    // that stores a new callback does not get it wiped afterwards.
    if (const auto onOpened = std::exchange(_onInterOpened, {})) onOpened();
}

bool AdManager::ShowInterAd(std::function<void()> onOpened) {
    // With adverts off the network was never started, so nothing may be asked of it.
    if (!_canAd) return false;
    // Calls count even when no advert is ready. An advert can show on calls 4, 8, 12 and so on; if
    // none is loaded on call 4, the next chance is call 8.
    ++_interCnt;
    if (_interAd->IsLoaded()) {
        if (_interCnt % INTER_AD_CNT != 0) return false;
        // Stored before Show, so it is in place even if the opening event arrives during that
        // call.
        _onInterOpened = std::move(onOpened);
        _interAd->Show();
        return true;
    }
    if (!_interAd->IsLoaded()) _interAd->Destroy();
    GetWorld().WriteLog(NetworkLine("全面広告の準備ができていません"));
    // Reached on any count when nothing is loaded. This is also how a failed load is tried again,
    // since FailedInterAd only logs; the false result leaves the caller to move on by itself.
    RequestInterAd();
    return false;
}

}  // namespace vorrel
