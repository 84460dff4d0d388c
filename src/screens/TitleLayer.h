#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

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
};

}  // namespace vorrel
