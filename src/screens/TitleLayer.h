#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Routine.h"
#include "navigation/LayerBase.h"
#include "services/IconObject.h"
#include "services/PromoList.h"

namespace vorrel {

// The title screen: the game's name and art, the start and settings buttons, the two outside
// pages, and four slots for the maker's other apps, which start hidden until their icons load.
class TitleLayer : public LayerBase {
  public:
    std::vector<engine::ObjectRef> _iconList;      // the icon slots (raw images), first four used
    std::vector<engine::ObjectRef> _iconNameList;  // the name labels under the slots
    engine::ObjectRef _iconNew;                    // the "new" badge of the first slot

    void BindFields(engine::FieldBinder& f) override;
    void Start() override;
    // A tap on icon slot idx (0 to 3) opens that app's store page.
    void BtnIcon(int idx);

  private:
    using LocalEntry = std::array<const char*, 3>;  // iOS store id, key, short name

    engine::Routine IconAd();
    // The app for the next free slot; none when every app of the list is shown already.
    std::optional<size_t> RandomIdx(const std::vector<WeightedApp>& iconList);
    engine::Routine GetIconImg(std::string url, int idx);
    // The built-in icons, from the pictures of the scene, when the list cannot be had.
    void LocalIcon();

    std::vector<IconObject> _dispIconList;

    static constexpr int ICON_SLOTS = 4;
    // The largest downloaded icon taken, a side in pixels.
    static constexpr int ICON_MAX_SIDE = 1024;
    // The most pixels a side an icon is drawn with (its slot is 110 design pixels: 236 on a
    // 2796-pixel-tall phone); larger ones are kept at this size.
    static constexpr int ICON_DRAWN_SIDE = 256;
    static inline const std::string ICON_URL_IOS =
        std::string("https://") + build_settings::PROMO_HOST + "/icon/txt/list_ios.txt";
    static inline const std::string ICON_URL_ANDROID =
        std::string("https://") + build_settings::PROMO_HOST + "/icon/txt/list_android.txt";
    static constexpr LocalEntry _localIcon1 = {build_settings::SIBLINGS[0][0], build_settings::SIBLINGS[0][1],
                                               build_settings::SIBLINGS[0][2]};
    static constexpr LocalEntry _localIcon2 = {build_settings::SIBLINGS[1][0], build_settings::SIBLINGS[1][1],
                                               build_settings::SIBLINGS[1][2]};
    static constexpr LocalEntry _localIcon3 = {build_settings::SIBLINGS[2][0], build_settings::SIBLINGS[2][1],
                                               build_settings::SIBLINGS[2][2]};
    static constexpr LocalEntry _localIcon4 = {build_settings::SIBLINGS[3][0], build_settings::SIBLINGS[3][1],
                                               build_settings::SIBLINGS[3][2]};
    static inline const std::string _localiOSUrl =
        std::string("https://") + build_settings::APP_STORE_HOST +
        "/app/apple-store/id{0}?pt=" + build_settings::PROVIDER_TOKEN + "&ct=ic&mt=8";
    static inline const std::string _localAndroidUrl =
        std::string("https://") + build_settings::ANDROID_STORE_HOST + "/store/apps/details?id=jp.morvik.{0}";
};

}  // namespace vorrel
