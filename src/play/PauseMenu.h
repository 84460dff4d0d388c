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

    // The buttons' operations.
    void Pause();
    void Resume();
    void GiveUp();

  private:
    void ShowOverlay(bool shown);

    GameLayer* _gameLayer = nullptr;
    CanvasBase* _canvas = nullptr;
    engine::Object* _overlay = nullptr;
};

}  // namespace vorrel
