/*
 * Ties the names written in scene files to CanvasBase and its moves; a name changed here no longer
 * matches the scene files that use it.
 */
#include "navigation/Register.h"

#include "engine/core/Registry.h"
#include "navigation/CanvasBase.h"

namespace vorrel {

void RegisterNavigation(engine::Registry& registry) {
    registry.Class<CanvasBase>("CanvasBase")
        .Method("GoLayer", static_cast<void (CanvasBase::*)(const std::string&)>(&CanvasBase::GoLayer))
        .Method("GoMenu", &CanvasBase::GoMenu)
        .Method("GoEdit", &CanvasBase::GoEdit)
        .Method("GoTitle", &CanvasBase::GoTitle)
        .Method("GoGame", static_cast<void (CanvasBase::*)(int)>(&CanvasBase::GoGame))
        .Method("GoGameFromResult", &CanvasBase::GoGameFromResult)
        .Method("GoHelp", &CanvasBase::GoHelp)
        .Method("GoFromHelp", &CanvasBase::GoFromHelp)
        .Method("GoResult", &CanvasBase::GoResult)
        .Method("GoClear", &CanvasBase::GoClear)
        .Method("GoPolicy", &CanvasBase::GoPolicy)
        .Method("GoStore", &CanvasBase::GoStore);
}

}  // namespace vorrel
