#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace vorrel {

class CanvasBase;
class GameLayer;
class SlideIn;

// The pause of a play screen, on the object "PauseMenu": the pause button beside the give-up flag
// stops game time under an overlay offering to resume or to give up. Resuming counts 3, 2, 1 with
// time still stopped, so the player is ready when the arrows move again; a pause during the count
// brings the overlay back. On the desktop Escape pauses and resumes. It runs while paused, so it
// is the one left to hear the keys.
class PauseMenu : public engine::Behaviour {
  public:
    // Frames each number of the count shows: counted in frames, as game time stands still.
    static constexpr int COUNT_FRAMES = 36;
    static constexpr int COUNT_FROM = 3;

    bool RunsWhilePaused() const override { return true; }
    void Start() override;
    void Update() override;
    // A stage left for another window or tab comes back paused, so no arrow flies at a player who
    // is not looking. Silent: nobody pressed anything.
    void OnInterrupted() override { Hold(false); }

    // The buttons' operations.
    void Pause() { Hold(true); }
    void Resume();
    void GiveUp();

    // The count before play resumes is on.
    bool Counting() const { return _countEnd > 0; }

  private:
    // Stops game time under the overlay, with the button's click when it was pressed.
    void Hold(bool clicked);
    void ShowOverlay(bool shown);
    void ShowCount(int number);
    void StopCount();

    GameLayer* _gameLayer = nullptr;
    CanvasBase* _canvas = nullptr;
    engine::Object* _overlay = nullptr;
    SlideIn* _slideIn = nullptr;
    engine::Object* _count = nullptr;
    long long _countEnd = 0;  // the frame play resumes on; 0 when no count is on
};

}  // namespace vorrel
