#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;

// Timed calls and routines. Both belong to an object and die with it or with its scene.
class Scheduler {
  public:
    // The frame being run, from which waits and delays are counted.
    void BeginFrame(long long frame) { frame_ = frame; }
    long long Frame() const { return frame_; }

    void Schedule(Behaviour* owner, InvokeKey key, long long dueFrame, std::function<void()> call);
    void Cancel(const Behaviour* owner, InvokeKey key);
    bool Pending(const Behaviour* owner, InvokeKey key) const;
    void StartRoutine(Object* owner, Routine routine);

    // Frame step 7: the due calls in due order (ties: order of scheduling), then the routines
    // whose wait is over or whose awaited result arrived.
    void RunDue(long long frame);
    // Every pending call and routine wait comes `frames` later: game time stood still.
    void Postpone(long long frames);
    // Everything that belongs to the object goes.
    void Forget(const Object* owner);
    void Clear();
    size_t PendingCalls() const { return calls_.size(); }
    size_t LiveRoutines() const { return routines_.size(); }

  private:
    struct Call {
        Behaviour* owner;
        InvokeKey key;
        long long due;
        unsigned long long seq;
        std::function<void()> call;
    };
    struct Running {
        Object* owner;
        Routine::Handle handle;
    };
    void Resume(Routine::Handle handle) const;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    unsigned long long nextSeq_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
