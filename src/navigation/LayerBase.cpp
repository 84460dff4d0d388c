#include "navigation/LayerBase.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Units.h"
#include "navigation/CanvasBase.h"
#include "navigation/ScreenHistory.h"
#include "services/Util.h"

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
    ScreenHistory::Of(GetWorld()).Opened(GetWorld().SceneName(), IsPlayScreen());
}

void LayerBase::OnScreenResized() {
    if (!_cam) return;
    const engine::Engine& engine = GetEngine();
    _cam->orthographicSize = FitOrthographicSize(engine.GetScreen().width, engine.GetScreen().height);
}

void LayerBase::QuitOnBackKey() {
    engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() == engine::Platform::Android &&
        engine.GetInput().GetKeyDown(engine::KeyCode::Escape))
        engine.GetWorld().Quit();
}

void LayerBase::BackOnEscape() {
    engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() != engine::Platform::Desktop ||
        !engine.GetInput().GetKeyDown(engine::KeyCode::Escape))
        return;
    engine::World& world = GetWorld();
    const std::string here = world.SceneName();
    if (here == Util::TITLE_LAYER) {
        world.Quit();
        return;
    }
    const ScreenHistory::Visit& previous = ScreenHistory::Of(world).Previous();
    std::string back = previous.play ? Util::MENU_LAYER : previous.name;
    // The stage select's way back is the title, as its back button's: from a result it came from,
    // going back there would lead to the stage select again.
    if (back.empty() || back == here || here == Util::MENU_LAYER) back = Util::TITLE_LAYER;
    if (CanvasBase* moves = world.Find<CanvasBase>(Util::CANVAS))
        moves->GoLayer(back);
    else
        world.LoadScene(back);
}

void LayerBase::Update() {
    QuitOnBackKey();
    BackOnEscape();
}

}  // namespace vorrel
