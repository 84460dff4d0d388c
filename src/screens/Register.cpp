/*
 * Ties the class and method names that scene files use to the C++ classes, so these strings have
 * to change together with the scenes that use them.
 */
#include "screens/Register.h"

#include "screens/BtnOnOff.h"
#include "screens/ClearLayer.h"
#include "screens/EditLayer.h"
#include "screens/HelpLayer.h"
#include "screens/MenuLayer.h"
#include "screens/ResultLayer.h"
#include "screens/TitleLayer.h"

namespace vorrel {

void RegisterScreens(engine::Registry& registry) {
    registry.Class<TitleLayer>("TitleLayer").Method("BtnIcon", &TitleLayer::BtnIcon);
    // BtnLeft, BtnRight and Locked are private in MenuLayer; their addresses can be taken here
    // because that class names this function a friend.
    registry.Class<MenuLayer>("MenuLayer")
        .Method("BtnLeft", &MenuLayer::BtnLeft)
        .Method("BtnRight", &MenuLayer::BtnRight)
        .Method("Locked", &MenuLayer::Locked);
    registry.Class<HelpLayer>("HelpLayer");
    registry.Class<ResultLayer>("ResultLayer");
    registry.Class<ClearLayer>("ClearLayer");
    registry.Class<EditLayer>("EditLayer").Method("BtnSound", &EditLayer::BtnSound);
    registry.Class<BtnOnOff>("BtnOnOff")
        .Method("BtnSound", &BtnOnOff::BtnSound)
        .Method("DispBtn", &BtnOnOff::DispBtn)
        .Method("HideBtn", &BtnOnOff::HideBtn);
}

}  // namespace vorrel
