/*
 * Links the class and method names used as text, in scene files and in press actions, to the C++
 * classes and member functions behind them. Renaming a string here breaks whatever still uses the
 * old one, for example the "Locked" and "GoGame" actions that MenuLayer attaches, and the compiler
 * cannot notice.
 */
#include "screens/Register.h"

#include "screens/BtnOnOff.h"
#include "screens/CanvasBase.h"
#include "screens/ClearLayer.h"
#include "screens/EditLayer.h"
#include "screens/HelpLayer.h"
#include "screens/MenuLayer.h"
#include "screens/ResultLayer.h"
#include "screens/TitleLayer.h"

namespace vorrel {

void RegisterScreens(engine::Registry& registry) {
    // GoLayer and GoGame are cast because the address of an overloaded member is ambiguous by
    // itself. The GoGame chosen takes an int, which fits the stage number MenuLayer passes.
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
    registry.Class<TitleLayer>("TitleLayer").Method("BtnIcon", &TitleLayer::BtnIcon);
    // These methods are private; the friend declaration in MenuLayer is what allows their
    // addresses to be taken here.
    registry.Class<MenuLayer>("MenuLayer")
        .Method("BtnLeft", &MenuLayer::BtnLeft)
        .Method("BtnRight", &MenuLayer::BtnRight)
        .Method("Locked", &MenuLayer::Locked);
    registry.Class<HelpLayer>("HelpLayer");
    registry.Class<ResultLayer>("ResultLayer");
    registry.Class<ClearLayer>("ClearLayer");
    // BtnSound is registered for BtnOnOff as well, so the class name in an action decides which
    // one runs.
    registry.Class<EditLayer>("EditLayer").Method("BtnSound", &EditLayer::BtnSound);
    registry.Class<BtnOnOff>("BtnOnOff")
        .Method("BtnSound", &BtnOnOff::BtnSound)
        .Method("DispBtn", &BtnOnOff::DispBtn)
        .Method("HideBtn", &BtnOnOff::HideBtn);
}

}  // namespace vorrel
