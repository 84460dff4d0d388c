/*
 * Works out where the banner ends and hangs the object `_gap` below that, changing only its y:
 * design pixels for a widget, world units for anything else.
 */
#include "effects/HudPlace.h"

#include "engine/app/Engine.h"
#include "engine/app/HouseAdsView.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "engine/render/Ui.h"

namespace vorrel {

float HudPlace::BannerBottom(const engine::View& view) {
    return view.safe.top + engine::sdk::HouseAdsView::AdaptiveHeight(view.CanvasSize().x);
}

void HudPlace::Place() {
    const engine::View view = engine::CurrentView(GetEngine().GetWorld());
    const float below = BannerBottom(view) + _gap;
    engine::Object& self = GetObject();
    const engine::Vec3 p = self.Local().position;
    // The safe area's top cancels out here: with 40 for it, a banner of 100 and a gap of 20, y is
    // 40 - 160 = -120.
    if (self.Get<engine::UiRect>()) {
        // A widget anchored to the top stands below the safe area's top by itself.
        self.SetLocalPosition({p.x, view.safe.top - below, p.z});
        return;
    }
    // The camera's y plus half the view's height is the visible top edge in world units.
    const float top = view.cameraPosition.y + view.halfHeight;
    self.SetLocalPosition({p.x, top - below / engine::kPixelsPerUnit, p.z});
}

}  // namespace vorrel
