#include "play/PauseMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "play/GameLayer.h"
#include "screens/CanvasBase.h"
#include "services/AudioManager.h"
#include "services/Util.h"

namespace vorrel {

void PauseMenu::Update() {
    engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() != engine::Platform::Desktop ||
        !engine.GetInput().GetKeyDown(engine::KeyCode::Escape))
        return;
    if (engine.Paused())
        Resume();
    else
        Pause();
}

void PauseMenu::Hold(bool clicked) {
    engine::Engine& engine = GetEngine();
    // A stage already missed or cleared is leaving by itself: nothing to pause.
    if (engine.Paused() || !engine.Find(Util::GAME_CAMERA)->Get<GameLayer>()->InPlay()) return;
    if (clicked) PlaySound(engine, &AudioManager::SoundBtn);
    engine.SetPaused(true);
    ShowOverlay(true);
}

void PauseMenu::Resume() {
    engine::Engine& engine = GetEngine();
    if (!engine.Paused()) return;
    PlaySound(engine, &AudioManager::SoundBtn);
    engine.SetPaused(false);
    ShowOverlay(false);
}

void PauseMenu::GiveUp() {
    engine::Engine& engine = GetEngine();
    // The move to the result screen waits in game time, so time runs again first.
    engine.SetPaused(false);
    ShowOverlay(false);
    engine.Find(Util::GAME_CANVAS)->Get<CanvasBase>()->GoResult();
}

void PauseMenu::ShowOverlay(bool shown) {
    if (engine::Object* overlay = GetEngine().Find(Util::PAUSE_OVERLAY)) overlay->SetActive(shown);
}

}  // namespace vorrel
