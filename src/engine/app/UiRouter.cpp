/*
 * Turns input into button presses and runs them in two stages. Route gathers the buttons reached
 * by position, shortcut key or name in pressed_; RunPresses later takes that list and calls the
 * operations bound to each button. Upkeep advances animators and counts down the pressed look that
 * RunPresses set. pressed_ holds plain pointers between the stages, so the observer callbacks must
 * drop a button before its object goes away.
 */
#include "engine/app/UiRouter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Layout.h"
#include "engine/render/Ui.h"

namespace engine {

const std::string* UiRouter::ShortcutOf(KeyCode key) const {
    for (const auto& [code, name] : shortcuts_)
        if (code == key) return &name;
    return nullptr;
}

void UiRouter::Route(const FrameInput& input) {
    for (const Vec2& p : input.presses) {
        Object* o = ButtonAt(world_, p, order_);
        if (o) pressed_.push_back(o->Get<UiButton>());
    }
    for (const KeyCode key : input.keysDown) {
        const std::string* shortcut = ShortcutOf(key);
        if (!shortcut) continue;
        // One key presses each interactable button that carries its shortcut, in draw order.
        UiDrawOrder(world_, order_);
        for (Object* o : order_)
            if (auto* button = o->Get<UiButton>();
                button && button->interactable && button->shortcut == *shortcut)
                pressed_.push_back(button);
    }
    for (const std::string& name : input.clicks) {
        Object* o = world_.Find(name);
        UiButton* button = o ? o->Get<UiButton>() : nullptr;
        // A click by name has no position, so active state and interactability are tested here; a
        // miss is logged and the other clicks go on.
        if (!button || !o->ActiveInHierarchy() || !button->interactable) {
            world_.WriteLog("No active button named \"" + name + "\" to click");
            continue;
        }
        pressed_.push_back(button);
    }
}

void UiRouter::RunPresses() {
    // Copies (into room kept between frames): an operation may press, load a scene or destroy the
    // button, all deferred, or give a button more bindings.
    running_.swap(pressed_);
    // The swap leaves the previous run's buttons in pressed_; without the clear they would be
    // pressed again.
    pressed_.clear();
    const Registry& registry = world_.GetRegistry();
    for (UiButton* button : running_) {
        button->pressedFrames = 6;
        bindings_.assign(button->onClick.begin(), button->onClick.end());
        for (const auto& binding : bindings_) {
            // The binding holds names, so target, component and operation are resolved on each
            // press. If one is missing, that is logged and the button's next binding still runs.
            Object* target = world_.Find(binding.object);
            Component* component = nullptr;
            if (target)
                for (const auto& c : target->Components())
                    if (c->ClassName() == binding.className) component = c.get();
            const Registry::Operation* op = registry.FindOperation(binding.className, binding.method);
            if (!component || !op) {
                world_.WriteLog("Button \"" + button->GetObject().Name() + "\": no " + binding.className +
                                "::" + binding.method + " on \"" + binding.object + "\"");
                continue;
            }
            (*op)(*component, binding.argument);
        }
    }
}

void UiRouter::Upkeep(Scene& scene, bool animate) {
    const auto& kept = upkept_.Of(scene, [](Object& o, std::vector<Upkept>& out) {
        auto* animator = o.Get<Animator>();
        auto* button = o.Get<UiButton>();
        if (animator || button) out.push_back({&o, animator, button});
    });
    for (const Upkept& u : kept) {
        // While paused, only buttons still showing a press get past the test: pressedFrames falls
        // from 6 to 0 over six calls in which the object is active.
        Animator* animator = animate ? u.animator : nullptr;
        if (!(animator || (u.button && u.button->pressedFrames > 0)) || !u.object->ActiveInHierarchy())
            continue;
        if (animator) animator->Tick();
        if (u.button && u.button->pressedFrames > 0) --u.button->pressedFrames;
    }
}

void UiRouter::ObjectRemoving(const Object& object) {
    std::erase_if(pressed_, [&](UiButton* b) { return &b->GetObject() == &object; });
}

}  // namespace engine
