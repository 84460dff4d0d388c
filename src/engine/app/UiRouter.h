#pragma once

#include <vector>

#include "engine/app/Devices.h"
#include "engine/core/SceneIndex.h"
#include "engine/core/World.h"
#include "engine/render/Ui.h"

namespace engine {

class Object;
class Scene;
class Animator;

// The UI's part of the frame: presses, scripted clicks and shortcut keys routed to the buttons
// they reach (step 1), the bound operations of those buttons run (step 5), and the widgets'
// per-frame upkeep after the behaviours' steps (animations advance, pressed looks count down).
class UiRouter : public WorldObserver {
  public:
    UiRouter(World& world, Shortcuts shortcuts) : world_(world), shortcuts_(std::move(shortcuts)) {}

    void Route(const FrameInput& input);
    void RunPresses();
    // `animate` false while the game is paused: animations hold their picture.
    void Upkeep(Scene& scene, bool animate);
    // A press waiting for a removed button, or for the unloaded scene's, is dropped.
    void ObjectRemoving(const Object& object) override;
    void SceneUnloading() override { pressed_.clear(); }

  private:
    const std::string* ShortcutOf(KeyCode key) const;

    // An object with an animator or a button, whose upkeep each frame is theirs.
    struct Upkept {
        Object* object;
        Animator* animator;
        UiButton* button;
    };

    World& world_;
    Shortcuts shortcuts_;
    std::vector<UiButton*> pressed_;
    std::vector<Object*> order_;               // the widgets in draw order, its room kept between frames
    std::vector<UiButton*> running_;           // the presses being run
    std::vector<UiButton::Binding> bindings_;  // the bindings of the one being run
    SceneIndex<Upkept> upkept_;
};

}  // namespace engine
