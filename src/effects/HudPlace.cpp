#include "effects/HudPlace.h"

#include "engine/app/Engine.h"
#include "engine/app/HouseAdsView.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"

namespace vorrel {

float HudPlace::BannerBottom(float canvasWidth, float canvasHeight) {
    return engine::sdk::HouseAdsView::SafeTop({canvasWidth, canvasHeight}) +
           engine::sdk::HouseAdsView::AdaptiveHeight(canvasWidth);
}

void HudPlace::Place() {
    engine::Engine& engine = GetEngine();
    const engine::View view = engine::CurrentView(engine.GetWorld());
    const engine::Vec2 canvas = view.CanvasSize();
    const float below = BannerBottom(canvas.x, canvas.y) + _gap;
    engine::Object& self = GetObject();
    const engine::Vec3 p = self.Local().position;
    if (self.Get<engine::UiRect>()) {
        self.SetLocalPosition({p.x, -below, p.z});
        return;
    }
    const float top = view.cameraPosition.y + view.halfHeight;
    self.SetLocalPosition({p.x, top - below / engine::kPixelsPerUnit, p.z});
}

}  // namespace vorrel
