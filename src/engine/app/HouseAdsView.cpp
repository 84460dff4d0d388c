#include "engine/app/HouseAdsView.h"

#include <algorithm>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"

namespace engine::sdk {

namespace {

constexpr float kBannerAspect = 6.4f;  // the house banner is 640 x 100
constexpr float kMinBannerHeight = 100;
constexpr float kMaxBannerHeight = 140;
constexpr Vec2 kCreativeSize{640, 960};
constexpr float kCloseSize = 84;
constexpr float kCloseMargin = 20;
// Room kept above and below the advert's picture for the close mark.
constexpr float kCreativeMargin = 2 * (kCloseSize + kCloseMargin);
constexpr Color kBackdrop{0.04f, 0.04f, 0.07f, 1};

UiRect& RectOf(Object& o) {
    return *o.Get<UiRect>();
}

}  // namespace

float HouseAdsView::AdaptiveHeight(float width) {
    return std::clamp(width / kBannerAspect, kMinBannerHeight, kMaxBannerHeight);
}

Object* HouseAdsView::Widget(const std::string& name, Object* parent, Vec2 anchor) {
    Object* o = GetWorld().PersistentScene().Create(name, parent);
    o->Add<UiRect>()->anchor = anchor;
    o->SetActive(false);
    return o;
}

void HouseAdsView::Build() {
    const auto tappable = [](Object& o, const char* method) {
        o.Add<UiImage>();
        o.Add<UiButton>()->onClick.push_back({OBJECT_NAME, CLASS_NAME, method, {}});
    };
    banner_ = Widget("AdBanner", &GetObject(), {0, 0.5f});
    tappable(*banner_, "VisitBanner");

    // The backdrop is a button that does nothing, so a tap beside the advert reaches no button of
    // the screen below.
    interstitial_ = Widget("AdInterstitial", &GetObject(), {0, 0});
    interstitial_->Add<UiImage>()->color = kBackdrop;
    interstitial_->Add<UiButton>();
    body_ = Widget("AdInterstitialBody", interstitial_, {0, 0});
    tappable(*body_, "VisitInterstitial");
    close_ = Widget("AdInterstitialClose", interstitial_, {0.5f, 0.5f});
    tappable(*close_, "CloseInterstitial");
    close_->Get<UiImage>()->picture.name = "ad_close";
    testLabel_ = Widget("AdInterstitialTestLabel", interstitial_, {0, 0.5f});
    auto* text = testLabel_->Add<UiText>();
    text->text = "Test Ad";
    text->fontSize = 30;
    text->color = {1, 1, 1, 0.9f};
    for (Object* o : {body_, close_}) o->SetActive(true);
    Layout();
}

void HouseAdsView::ShowBanner(AdSize size, AdPosition position, const HouseCreative& creative) {
    bannerSize_ = size;
    bannerPosition_ = position;
    bannerPage_ = creative.page;
    banner_->Get<UiImage>()->picture.name = creative.picture;
    RectOf(*banner_).anchor = {0, position == AdPosition::Top ? 0.5f : -0.5f};
    banner_->SetActive(true);
    Layout();
}

void HouseAdsView::ShowInterstitial(const HouseCreative& creative, bool testMode,
                                    std::function<void()> onClose, std::function<void()> onVisit) {
    body_->Get<UiImage>()->picture.name = creative.picture;
    interstitialPage_ = creative.page;
    onClose_ = std::move(onClose);
    onVisit_ = std::move(onVisit);
    testLabel_->SetActive(testMode);
    interstitial_->SetActive(true);
    Layout();
}

void HouseAdsView::HideInterstitial() {
    interstitial_->SetActive(false);
    onClose_ = nullptr;
    onVisit_ = nullptr;
}

bool HouseAdsView::InterstitialShown() const {
    return interstitial_ && interstitial_->ActiveSelf();
}

void HouseAdsView::CloseInterstitial() {
    if (!InterstitialShown()) return;
    const auto onClose = std::move(onClose_);
    HideInterstitial();
    GetWorld().GetTrace().Event("ad", {{"what", "interstitial-closed"}});
    if (onClose) onClose();
}

void HouseAdsView::VisitInterstitial() {
    if (!InterstitialShown()) return;
    // Copied: the handler may destroy the advert, and with it what it gave us.
    const auto onVisit = onVisit_;
    GetWorld().GetTrace().Event("ad", {{"what", "interstitial-left"}});
    GetEngine().OpenUrl(interstitialPage_);
    if (onVisit) onVisit();
}

void HouseAdsView::VisitBanner() {
    GetWorld().GetTrace().Event("ad", {{"what", "banner-left"}});
    GetEngine().OpenUrl(bannerPage_);
}

void HouseAdsView::Update() {
    // The back key (Escape) closes an interstitial and does nothing else: the screen under it
    // never hears it. This object is persistent, so it steps before any screen's objects.
    Engine& engine = GetEngine();
    if (InterstitialShown() && engine.GetInput().GetKeyDown(KeyCode::Escape)) {
        engine.ConsumeKey(KeyCode::Escape);
        CloseInterstitial();
    }
    Layout();
}

// The canvas changes with the window and with each screen's camera: fit everything to it.
void HouseAdsView::Layout() {
    if (!banner_) return;
    const Vec2 canvas = CurrentView(GetWorld()).CanvasSize();

    const float bannerHeight =
        bannerSize_.width == AdSize::FULL_WIDTH ? AdaptiveHeight(canvas.x) : bannerSize_.height;
    // Never stretched: on a canvas wider than the banner's shape allows it is centred.
    const float bannerWidth = bannerSize_.width == AdSize::FULL_WIDTH
                                  ? std::min(canvas.x, bannerHeight * kBannerAspect)
                                  : bannerSize_.width;
    RectOf(*banner_).size = {bannerWidth, bannerHeight};
    // Anchored to the top or bottom edge, it stands clear of a notch or a home bar there.
    const float below = bannerPosition_ == AdPosition::Top ? -1.0f : 1.0f;
    banner_->SetLocalPosition({0, below * bannerHeight * 0.5f, 0});

    RectOf(*interstitial_).size = canvas;
    const float scale =
        std::min(canvas.x / kCreativeSize.x, std::max(0.1f, (canvas.y - kCreativeMargin) / kCreativeSize.y));
    RectOf(*body_).size = {kCreativeSize.x * scale, kCreativeSize.y * scale};
    RectOf(*close_).size = {kCloseSize, kCloseSize};
    close_->SetLocalPosition({-(kCloseSize * 0.5f + kCloseMargin), -(kCloseSize * 0.5f + kCloseMargin), 0});
    RectOf(*testLabel_).size = {canvas.x, kCloseSize};
    testLabel_->SetLocalPosition({0, -(kCloseSize * 0.5f + kCloseMargin), 0});
}

}  // namespace engine::sdk
