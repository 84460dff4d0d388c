#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;

// Timed calls and routines. Both belong to an object and die with it or with its scene. The calls
// wait in a heap by due frame and order of scheduling: the next due one is found at once, however
// many wait (an arrow each), and one taken back is marked and passed over when its turn comes.
class Scheduler {
  public:
    // The frame being run, from which waits and delays are counted.
    void BeginFrame(long long frame) { frame_ = frame; }
    long long Frame() const { return frame_; }

    void Schedule(Behaviour* owner, InvokeKey key, long long dueFrame, InvokeRunner run);
    void Cancel(Behaviour* owner, InvokeKey key);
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
    size_t PendingCalls() const { return pending_; }
    size_t LiveRoutines() const { return routines_.size(); }

  private:
    struct Call {
        Behaviour* owner;  // null once taken back
        InvokeKey key;
        long long due;  // before the postponements from then on: due + postponed_ is its frame
        unsigned long long seq;
        InvokeRunner run;
    };
    // The heap's order: the one due first on top, ties by order of scheduling.
    static bool Later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    // Takes back the owner's calls that `which` picks (every one: null).
    void TakeBack(Behaviour& owner, const InvokeKey* which);
    struct Running {
        Object* owner;
        Routine::Handle handle;
    };
    void Resume(Routine::Handle handle) const;
    std::vector<Call> calls_;
    std::size_t pending_ = 0;  // not taken back
    long long postponed_ = 0;
    std::vector<Running> routines_;
    unsigned long long nextSeq_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
