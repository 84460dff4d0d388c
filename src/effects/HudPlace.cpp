#include "effects/HudPlace.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"
#include "engine/sdk/HouseAdsView.h"

namespace vorrel {

namespace {

// Phones taller than 19.5:9 have a notch or a camera hole at the top.
constexpr float NOTCHED_SHAPE = 19.5f / 9.0f;
constexpr float NOTCH_MARGIN = 44;  // design pixels

}  // namespace

float HudPlace::BannerBottom(float canvasWidth, float canvasHeight) {
    const float notch = canvasHeight / canvasWidth > NOTCHED_SHAPE ? NOTCH_MARGIN : 0;
    return engine::sdk::HouseAdsView::AdaptiveHeight(canvasWidth) + notch;
}

void HudPlace::Place() {
    engine::Engine& engine = GetEngine();
    const engine::View view = engine::CurrentView(engine);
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
