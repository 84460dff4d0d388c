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
};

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
    // Whether Update still runs while the engine is paused (a pause menu, its fades).
    virtual bool RunsWhilePaused() const { return false; }

    // Runs method on the first frame at or after now + seconds.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        ScheduleCall(InvokeKey::Of(method), seconds, [self, method] { (self->*method)(); });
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
    void ScheduleCall(InvokeKey key, float seconds, std::function<void()> call);
    void CancelCalls(InvokeKey key);
    bool HasPendingCall(InvokeKey key) const;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace engine
