/*
 * Gives the registry a string for each play behaviour and, for five of them, strings for the
 * member functions that can be called by name. The strings are plain data to the compiler, so one
 * that no longer matches its user still builds and shows up at run time.
 */
#include "play/Register.h"

#include "play/ArrowObj.h"
#include "play/ArrowSample.h"
#include "play/ComboManager.h"
#include "play/GameBtn.h"
#include "play/GameLayer.h"
#include "play/Haikei.h"
#include "play/HitArea.h"
#include "play/Manager.h"
#include "play/PauseMenu.h"
#include "play/Player.h"
#include "play/StageHud.h"

namespace vorrel {

void RegisterPlay(engine::Registry& registry) {
    // OnPlayScreen in the canvas code looks for a component whose ClassName() is this same
    // "GameLayer"; rename one without the other and GoResult logs a line instead of leaving the
    // stage.
    registry.Class<GameLayer>("GameLayer")
        .Method("Btn1", &GameLayer::Btn1)
        .Method("Btn2", &GameLayer::Btn2)
        .Method("Btn3", &GameLayer::Btn3)
        .Method("Btn4", &GameLayer::Btn4)
        .Method("GoResult", &GameLayer::GoResult)
        .Method("GoNext", &GameLayer::GoNext)
        .Method("GoSelect", &GameLayer::GoSelect)
        .Method("GoClear", &GameLayer::GoClear);
    registry.Class<GameBtn>("GameBtn")
        .Method("Btn1", &GameBtn::Btn1)
        .Method("Btn2", &GameBtn::Btn2)
        .Method("Btn3", &GameBtn::Btn3)
        .Method("Btn4", &GameBtn::Btn4);
    registry.Class<Haikei>("Haikei");
    registry.Class<ArrowSample>("ArrowSample").Method("InitArrow", &ArrowSample::InitArrow);
    registry.Class<ArrowObj>("ArrowObj");
    registry.Class<Player>("Player");
    registry.Class<HitArea>("HitArea");
    registry.Class<Manager>("Manager");
    registry.Class<StageHud>("StageHud");
    registry.Class<PauseMenu>("PauseMenu")
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("GiveUp", &PauseMenu::GiveUp);
    registry.Class<ComboManager>("ComboManager")
        .Method("Add", &ComboManager::Add)
        .Method("Miss", &ComboManager::Miss);
}

}  // namespace vorrel
