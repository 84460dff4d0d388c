#include "screens/LayerBase.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"

namespace vorrel {

float LayerBase::FitOrthographicSize(int widthPixels, int heightPixels) {
    // Single precision, in this order: tall phones then show exactly the design width, all
    // other shapes exactly the design height.
    const float size = (static_cast<float>(engine::kDesignWidth) / static_cast<float>(widthPixels)) *
                       ((static_cast<float>(heightPixels) * 0.5f) / engine::kPixelsPerUnit);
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

void LayerBase::Update() {
    QuitOnBackKey();
}

}  // namespace vorrel
