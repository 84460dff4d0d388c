#include "play/PauseMenu.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "navigation/CanvasBase.h"
#include "play/GameLayer.h"
#include "services/AudioManager.h"
#include "services/Util.h"

namespace vorrel {

void PauseMenu::Start() {
    engine::World& world = GetWorld();
    _gameLayer = world.Find<GameLayer>(Util::GAME_CAMERA);
    _canvas = world.Find<CanvasBase>(Util::GAME_CANVAS);
    _overlay = world.Find(Util::PAUSE_OVERLAY);
}

void PauseMenu::Update() {
    const engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() != engine::Platform::Desktop ||
        !engine.GetInput().GetKeyDown(engine::KeyCode::Escape))
        return;
    if (GetWorld().Paused())
        Resume();
    else
        Pause();
}

void PauseMenu::Pause() {
    engine::World& world = GetWorld();
    // A stage already missed or cleared is leaving by itself: nothing to pause.
    if (world.Paused() || !_gameLayer || !_gameLayer->InPlay()) return;
    PlaySound(GetEngine(), &AudioManager::SoundBtn);
    world.SetPaused(true);
    ShowOverlay(true);
}

void PauseMenu::Resume() {
    engine::World& world = GetWorld();
    if (!world.Paused()) return;
    PlaySound(GetEngine(), &AudioManager::SoundBtn);
    world.SetPaused(false);
    ShowOverlay(false);
}

void PauseMenu::GiveUp() {
    // The move to the result screen waits in game time, so time runs again first.
    GetWorld().SetPaused(false);
    ShowOverlay(false);
    if (_canvas) _canvas->GoResult();
}

void PauseMenu::ShowOverlay(bool shown) {
    if (_overlay) _overlay->SetActive(shown);
}

}  // namespace vorrel
