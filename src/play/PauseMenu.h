#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace vorrel {

class CanvasBase;
class GameLayer;

// The pause of a play screen, on the object "PauseMenu": the pause button beside the give-up flag
// stops game time under an overlay offering to resume or to give up. On the desktop Escape pauses
// and resumes. It runs while paused, so it is the one left to hear the keys.
class PauseMenu : public engine::Behaviour {
  public:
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

  private:
    // Stops game time under the overlay, with the button's click when it was pressed.
    void Hold(bool clicked);
    void ShowOverlay(bool shown);

    GameLayer* _gameLayer = nullptr;
    CanvasBase* _canvas = nullptr;
    engine::Object* _overlay = nullptr;
};

}  // namespace vorrel
