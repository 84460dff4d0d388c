#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace vorrel {

// The game's navigation: every move from one screen to another, on the screen's canvas object
// (the click sound, the short delay, one move per screen, and the stored values that travel
// with a move), and the move to the result screen with its interstitial.
class CanvasBase : public engine::Behaviour {
  public:
    void Awake() override;

    void GoLayer(const std::string& layerName);
    void GoMenu(bool isSound);
    void GoEdit(bool isSound);
    void GoTitle();
    void GoGame(int stageNo, bool isSound);
    void GoGame(int stageNo);
    void GoGameFromResult(bool isSound);
    void GoHelp(bool isEdit);
    void GoFromHelp();
    void GoResult();
    void GoClear();
    void GoPolicy();
    void GoStore();

    // Leaves a play screen for the result screen at once; every fourth time (adverts on) an
    // interstitial shows first and the result screen loads under it.
    static void ShowResult(engine::Engine& engine);
    // The screen's filter darkens it while a move waits; the next screen's own fades out as it opens.
    static void FadeOut(engine::World& world);

  private:
    void GoLayer(const std::string& layerName, bool isSound);
    void GoPolicyE();
    void GoStoreE();
    engine::Routine GoLayerE(float delay, std::string layerName);
    engine::Routine GoResultE(float delay);

    bool _isPush = false;
};

}  // namespace vorrel
