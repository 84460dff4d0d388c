#include "screens/ResultLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "screens/CanvasBase.h"
#include "services/Util.h"

namespace vorrel {

void ResultLayer::Update() {
    QuitOnBackKey();
    BackOnEscape();
    if (!GetEngine().GetInput().GetKeyDown('f')) return;
    engine::Object* canvas = GetEngine().Find(Util::CANVAS);
    if (CanvasBase* canvasBase = canvas ? canvas->Get<CanvasBase>() : nullptr)
        canvasBase->GoGameFromResult(true);
}

}  // namespace vorrel
