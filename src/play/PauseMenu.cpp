/*
 * Moves a stage between play, overlay and count. The world's paused flag and _countEnd hold the
 * state: in play neither is set, under the overlay only the flag is, and during the count both
 * are. Hold leads to the overlay, Resume starts the count, and Update ends it and lets time run.
 */
#include "play/PauseMenu.h"

#include "effects/PopIn.h"
#include "effects/SlideIn.h"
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
    _slideIn = _overlay ? _overlay->Get<SlideIn>() : nullptr;
    _count = world.Find(Util::RESUME_COUNT);
}

void PauseMenu::Update() {
    const engine::Engine& engine = GetEngine();
    if (engine.GetPlatform() == engine::Platform::Desktop &&
        engine.GetInput().GetKeyDown(engine::KeyCode::Escape)) {
        // During the count Escape goes to Pause instead, which calls the count off and brings the
        // overlay back.
        if (GetWorld().Paused() && !Counting())
            Resume();
        else
            Pause();
        return;
    }
    if (!Counting()) return;
    const long long left = _countEnd - GetWorld().Frame();
    if (left <= 0) {
        StopCount();
        GetWorld().SetPaused(false);
    } else if (left % COUNT_FRAMES == 0) {
        // Resumed at frame 1000, the count ends at 1108: 72 frames left at 1036 shows 2, 36 left
        // at 1072 shows 1, and play goes on at 1108.
        ShowCount(static_cast<int>(left / COUNT_FRAMES));
    }
}

void PauseMenu::Hold(bool clicked) {
    engine::World& world = GetWorld();
    if (Counting()) {
        // Not ready after all: back to the overlay, time still stopped.
        PlaySound(GetEngine(), &AudioManager::SoundBtn);
        StopCount();
        ShowOverlay(true);
        return;
    }
    // A stage already missed or cleared is leaving by itself: nothing to pause.
    if (world.Paused() || !_gameLayer || !_gameLayer->InPlay()) return;
    if (clicked) PlaySound(GetEngine(), &AudioManager::SoundBtn);
    world.SetPaused(true);
    ShowOverlay(true);
}

void PauseMenu::Resume() {
    // A second press during the count must not start it afresh.
    if (!GetWorld().Paused() || Counting()) return;
    PlaySound(GetEngine(), &AudioManager::SoundBtn);
    ShowOverlay(false);
    _countEnd = GetWorld().Frame() + COUNT_FROM * COUNT_FRAMES;
    // Shows the 3 at once, as Update first sees 107 frames or so left and changes the number only
    // at multiples of 36.
    ShowCount(COUNT_FROM);
}

void PauseMenu::GiveUp() {
    // The move to the result screen waits in game time, so time runs again first.
    StopCount();
    GetWorld().SetPaused(false);
    ShowOverlay(false);
    if (_canvas) _canvas->GoResult();
}

void PauseMenu::ShowOverlay(bool shown) {
    if (!_overlay) return;
    _overlay->SetActive(shown);
    if (shown && _slideIn) _slideIn->Play();
}

void PauseMenu::ShowCount(int number) {
    if (!_count) return;
    _count->SetActive(true);
    if (auto* pop = _count->Get<PopIn>()) pop->Show(Util::Digit(number));
}

void PauseMenu::StopCount() {
    // Zero is what Counting takes as no count, so Update leaves the paused flag alone from here
    // on.
    _countEnd = 0;
    if (_count) _count->SetActive(false);
}

}  // namespace vorrel
