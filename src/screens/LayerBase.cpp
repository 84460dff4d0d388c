#include "screens/LayerBase.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "screens/CanvasBase.h"
#include "services/Util.h"

namespace vorrel {

float LayerBase::FitOrthographicSize(int widthPixels, int heightPixels) {
    // Single precision, in this order: tall phones then show exactly the design width, all
    // other shapes exactly the design height.
    const float size = (static_cast<float>(engine::kDesignWidth) / static_cast<float>(widthPixels)) *
                       ((static_cast<float>(heightPixels) * 0.5f) / engine::kPixelsPerUnit);
    // The larger half-height wins, so neither the design width nor the design height is cut off.
    // widthPixels must be above zero, as it is a divisor.
    return std::max(size, engine::kCameraSize);
}

void LayerBase::Awake() {
    _cam = GetObject().Get<engine::Camera>();
    OnScreenResized();
}

void LayerBase::OnScreenResized() {
    if (!_cam) return;
    const engine::Engine& engine = GetEngine();
    _cam->orthographicSize = FitOrthographicSize(engine.ScreenWidth(), engine.ScreenHeight());
}

void LayerBase::QuitOnBackKey() {
    engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() == engine::Platform::Android &&
        engine.GetInput().GetKeyDown(engine::KeyCode::Escape))
        engine.Quit();
}

void LayerBase::BackOnEscape() {
    engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() != engine::Platform::Desktop ||
        !engine.GetInput().GetKeyDown(engine::KeyCode::Escape))
        return;
    const std::string here = engine.SceneName();
    if (here == Util::TITLE_LAYER) {
        engine.Quit();
        return;
    }
    std::string back = engine.PreviousSceneName();
    if (back.rfind(Util::STAGE, 0) == 0) back = Util::MENU_LAYER;
    // The stage select's way back is the title, as its back button's: from a result it came from,
    // going back there would lead to the stage select again.
    if (back.empty() || back == here || here == Util::MENU_LAYER) back = Util::TITLE_LAYER;
    engine::Object* canvas = engine.Find(Util::CANVAS);
    if (CanvasBase* moves = canvas ? canvas->Get<CanvasBase>() : nullptr)
        moves->GoLayer(back);
    else
        engine.LoadScene(back);
}

void LayerBase::Update() {
    QuitOnBackKey();
    BackOnEscape();
}

}  // namespace vorrel
