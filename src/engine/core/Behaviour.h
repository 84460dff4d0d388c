#pragma once

#include <array>
#include <cstring>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
struct Collision;

// Identifies a timed call's operation: the member pointer's bytes.
struct InvokeKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const InvokeKey&) const = default;

    template <class T>
    static InvokeKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        InvokeKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
    // The operation a key of `T` names.
    template <class T>
    void (T::*Method() const)() {
        void (T::*method)() = nullptr;
        std::memcpy(&method, bytes.data(), sizeof(method));
        return method;
    }
};

class Behaviour;
// Runs the operation the key names on the behaviour, which is of the class the key was made for.
using InvokeRunner = void (*)(Behaviour& behaviour, const InvokeKey& key);

// The base of every game class. All steps are optional.
class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    // The window or screen changed size (a phone rotated, a desktop window resized).
    virtual void OnScreenResized() {}
    // The player has been called away: another window took the focus, the tab or the app went to
    // the background. Game time already stands still until they are back.
    virtual void OnInterrupted() {}
    // Whether Update still runs while the engine is paused (a pause menu, its fades).
    virtual bool RunsWhilePaused() const { return false; }

    // Runs method on the first frame at or after now + seconds.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        ScheduleCall(InvokeKey::Of(method), seconds,
                     [](Behaviour& b, const InvokeKey& key) { (static_cast<T&>(b).*key.Method<T>())(); });
    }
    // Drops every pending call of that operation on this behaviour.
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelCalls(InvokeKey::Of(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasPendingCall(InvokeKey::Of(method));
    }
    // Starts a routine on this behaviour's object; it runs at once up to its first wait.
    void StartRoutine(Routine routine);

    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

  private:
    friend class World;
    friend class Scheduler;
    void ScheduleCall(InvokeKey key, float seconds, InvokeRunner run);
    void CancelCalls(InvokeKey key);
    bool HasPendingCall(InvokeKey key) const;
    bool awoken_ = false;
    bool started_ = false;
    unsigned pendingCalls_ = 0;  // its timed calls waiting in the scheduler
};

}  // namespace engine
