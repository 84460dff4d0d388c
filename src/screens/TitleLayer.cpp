/*
 * Fills the title screen's app slots. Start hides them and runs IconAd, which downloads a list,
 * gathers up to four entries in _dispIconList and starts one GetIconImg routine for each. When the
 * list cannot be had, LocalIcon fills the slots and the same vector from pictures already in the
 * scene. BtnIcon uses the slot number as an index into that vector, so entries have to be added in
 * slot order.
 */
#include "screens/TitleLayer.h"

#include <array>

#include "BuildSettings.h"
#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Http.h"
#include "engine/io/PictureDecoder.h"
#include "engine/render/Ui.h"
#include "services/CrossPromotion.h"
#include "services/PromoChoice.h"
#include "services/Util.h"

namespace vorrel {

namespace {

// The maker's list of apps, and the game's own four when it cannot be had: iOS store id, key,
// short name.
using LocalEntry = std::array<const char*, 3>;
// These two addresses are the fallback for when CrossPromotion::ListUrlOf gives an empty one.
const std::string ICON_URL_IOS =
    std::string("https://") + build_settings::PROMO_HOST + "/icon/txt/list_ios.txt";
const std::string ICON_URL_ANDROID =
    std::string("https://") + build_settings::PROMO_HOST + "/icon/txt/list_android.txt";
constexpr LocalEntry _localIcon1 = {build_settings::SIBLINGS[0][0], build_settings::SIBLINGS[0][1],
                                    build_settings::SIBLINGS[0][2]};
constexpr LocalEntry _localIcon2 = {build_settings::SIBLINGS[1][0], build_settings::SIBLINGS[1][1],
                                    build_settings::SIBLINGS[1][2]};
constexpr LocalEntry _localIcon3 = {build_settings::SIBLINGS[2][0], build_settings::SIBLINGS[2][1],
                                    build_settings::SIBLINGS[2][2]};
constexpr LocalEntry _localIcon4 = {build_settings::SIBLINGS[3][0], build_settings::SIBLINGS[3][1],
                                    build_settings::SIBLINGS[3][2]};
// LocalIcon fills the {0} of these patterns: the iOS one with an entry's first field, the Android
// one with its second.
const std::string _localiOSUrl = std::string("https://") + build_settings::APP_STORE_HOST +
                                 "/app/apple-store/id{0}?pt=" + build_settings::PROVIDER_TOKEN +
                                 "&ct=ic&mt=8";
const std::string _localAndroidUrl =
    std::string("https://") + build_settings::ANDROID_STORE_HOST + "/store/apps/details?id=jp.morvik.{0}";

// Replaces the first {0} only, so "id{0}?pt=" with "42" becomes "id42?pt=". The pattern must
// contain it: otherwise find returns npos and replace throws std::out_of_range.
std::string WithValue(const std::string& pattern, const std::string& value) {
    std::string out = pattern;
    out.replace(out.find("{0}"), 3, value);
    return out;
}

// Downloaded pictures are drawn only when they are PNG or JPEG.
bool IsPicture(const std::string& bytes) {
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // leading signature bytes without scanning the whole body. A body shorter than a signature
    // does not match it.
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || bytes.rfind("\xFF\xD8\xFF", 0) == 0;
}

}  // namespace

void TitleLayer::BindFields(engine::FieldBinder& f) {
    f("_iconList", _iconList);
    f("_iconNameList", _iconNameList);
    f("_iconNew", _iconNew);
}

void TitleLayer::Start() {
    // The slots show nothing until an icon has arrived for them.
    for (int i = 0; i < ICON_SLOTS && i < static_cast<int>(_iconList.size()); ++i)
        if (_iconList[i]) _iconList[i]->SetActive(false);
    if (_iconNew) _iconNew->SetActive(false);
    StartRoutine(IconAd());
}

// Chooses the entries for all slots before it starts the first picture download, because both the
// downloads and the taps refer to them by index.
engine::Routine TitleLayer::IconAd() {
    engine::Engine& engine = GetEngine();
    const bool android = engine.GetPlatform() == engine::Platform::Android;
    if (android) engine.GetWorld().WriteLog("----- Android です");
    std::string url = CrossPromotion::ListUrlOf(engine);
    if (url.empty()) url = android ? ICON_URL_ANDROID : ICON_URL_IOS;

    const engine::HttpResponse response = co_await engine.Http().Get(url);
    // The size is checked before the text is parsed. A failed or oversized answer switches to the
    // built-in icons and ends the routine, so the two sources never fill the slots together.
    if (!response.ok || response.body.size() > PromoList::MAX_BYTES) {
        engine.GetWorld().WriteLog(
            "Iconテキスト取得エラー : " +
            (response.ok ? "list larger than " + std::to_string(PromoList::MAX_BYTES) + " bytes"
                         : response.error));
        LocalIcon();
        co_return;
    }
    const PromoList list = ParsePromoList(response.body, Util::APP_NAME);
    for (const std::string& line : list.skipped) engine.GetWorld().WriteLog(line);
    // The list's first entry, when there is one, takes slot 0, the slot with the badge; the others
    // are drawn from the weighted entries.
    if (list.first) _dispIconList.push_back(*list.first);
    // Each pick is appended before the next draw, so that RandomIdx can leave out what is already
    // chosen. With a first entry and only two other apps to draw, the loop stops at three and the
    // fourth slot stays hidden.
    while (_dispIconList.size() < ICON_SLOTS) {
        const std::optional<size_t> idx = RandomIdx(list.weighted);
        if (!idx) break;
        _dispIconList.push_back(list.weighted[*idx].icon);
    }
    for (size_t idx = 0; idx < _dispIconList.size(); ++idx) {
        // Each picture loads in its own routine, so a slow or failed one does not hold back the
        // others; the name is set without waiting for it.
        StartRoutine(GetIconImg(_dispIconList[idx].GetImgUrl(), static_cast<int>(idx)));
        if (idx < _iconNameList.size() && _iconNameList[idx])
            if (auto* text = _iconNameList[idx]->Get<engine::UiText>())
                text->text = _dispIconList[idx].GetName();
    }
}

// The result is an index into iconList, not a slot number.
std::optional<size_t> TitleLayer::RandomIdx(const std::vector<WeightedApp>& iconList) {
    return ChooseUnshown(iconList, _dispIconList, GetEngine().GetRandom());
}

// The url is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle once the caller has gone on during the co_await. Each failed check logs its reason
// and ends the routine, which leaves the slot hidden.
engine::Routine TitleLayer::GetIconImg(std::string url, int idx) {
    engine::Engine& engine = GetEngine();
    const engine::HttpResponse response = co_await engine.Http().Get(url);
    if (!response.ok || !IsPicture(response.body)) {
        engine.GetWorld().WriteLog("Icon画像取得エラー : " +
                                   (response.ok ? std::string("not a PNG or JPEG picture") : response.error));
        co_return;
    }
    // A picture larger than an icon needs is refused by its header, before it costs any memory.
    const std::optional<engine::PictureSize> size = engine::ReadPictureSize(response.body);
    // A side of exactly 1024 still passes and 1025 is refused, as is a picture whose header gives
    // no size.
    if (!size || size->width > ICON_MAX_SIDE || size->height > ICON_MAX_SIDE) {
        engine.GetWorld().WriteLog(
            "Icon画像取得エラー : " +
            (size ? std::to_string(size->width) + " x " + std::to_string(size->height) +
                        " pixels, more than an icon's " + std::to_string(ICON_MAX_SIDE) + " x " +
                        std::to_string(ICON_MAX_SIDE)
                  : std::string("no picture size in its header")));
        co_return;
    }
    engine::DecodedPicture decoded = co_await engine.Pictures().Decode(response.body, ICON_DRAWN_SIDE);
    if (!decoded.pixels) {
        engine.GetWorld().WriteLog("Icon画像取得エラー : " + decoded.error);
        co_return;
    }
    // idx counts entries of _dispIconList, and the scene may have bound fewer slots than that,
    // hence the range check.
    engine::Object* slot = idx < static_cast<int>(_iconList.size()) ? _iconList[idx].object : nullptr;
    auto* image = slot ? slot->Get<engine::UiRawImage>() : nullptr;
    if (!image) co_return;
    // The texture is set before the slot is switched on, so the slot does not appear without its
    // picture.
    image->texture = engine::MakeTexture(std::move(*decoded.pixels));
    slot->SetActive(true);
    // The badge waits for the first slot's own picture; LocalIcon does not show it at all.
    if (idx == 0 && _iconNew) _iconNew->SetActive(true);
}

void TitleLayer::BtnIcon(int idx) {
    engine::Engine& engine = GetEngine();
    engine.GetWorld().WriteLog("BtnIcon : " + std::to_string(idx));
    // Until entries have been chosen the vector is empty, so an early tap is logged and goes no
    // further.
    if (idx < 0 || idx >= static_cast<int>(_dispIconList.size())) return;
    engine.OpenUrl(_dispIconList[idx].GetStoreUrl());
}

void TitleLayer::LocalIcon() {
    engine::Engine& engine = GetEngine();
    engine::Object* canvas = engine.GetWorld().Find(Util::CANVAS);
    if (!canvas) return;
    const bool android = engine.GetPlatform() == engine::Platform::Android;
    const LocalEntry localIcons[] = {_localIcon1, _localIcon2, _localIcon3, _localIcon4};
    // Slots count from 0 but the scene's pictures from 1: slot 0 takes the canvas child named by
    // Util::LocalIcon(1). The outer loop runs over the slots, so entries are added in slot order
    // whatever the order of the children.
    for (int i = 0; i < ICON_SLOTS && i < static_cast<int>(_iconList.size()); ++i) {
        const LocalEntry& entry = localIcons[i];
        for (engine::Object* child : canvas->Children()) {
            if (child->Name() != Util::LocalIcon(i + 1)) continue;
            // The slot shows the scene's built-in picture in place of a downloaded one.
            if (engine::Object* slot = _iconList[i].object) {
                // Downloads are drawn by a UiRawImage, so a slot may have no UiImage yet; one is
                // added when needed.
                auto* picture = slot->Get<engine::UiImage>();
                if (!picture) picture = slot->Add<engine::UiImage>();
                if (const auto* local = child->Get<engine::UiImage>()) picture->picture = local->picture;
                picture->color.a = 0;  // the slot fades it in
                slot->SetActive(true);
            }
            if (i < static_cast<int>(_iconNameList.size()) && _iconNameList[i])
                if (auto* text = _iconNameList[i]->Get<engine::UiText>()) text->text = entry[2];
            _dispIconList.emplace_back(android ? WithValue(_localAndroidUrl, entry[1])
                                               : WithValue(_localiOSUrl, entry[0]));
        }
    }
}

}  // namespace vorrel
