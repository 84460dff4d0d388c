/*
 * Keeps delayed calls in a heap and coroutines in a list, and runs those whose time has come.
 * Schedule and StartRoutine fill the two, RunDue works through them, calls before routines, and
 * Forget and Clear drop what is still waiting. A behaviour's pendingCalls_ counts its live entries
 * in the heap, which lets Pending and TakeBack stop early, so code that removes or voids a call
 * must lower it too.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

void Scheduler::Schedule(Behaviour* owner, InvokeKey key, long long dueFrame, InvokeRunner run) {
    // Stored without the postponement so far: with postponed_ at 5, frame 100 is kept as 95, and
    // after Postpone(3) it falls due at 95 + 8 = 103, the heap untouched.
    calls_.push_back({owner, key, dueFrame - postponed_, nextSeq_++, run});
    std::push_heap(calls_.begin(), calls_.end(), Later);
    ++owner->pendingCalls_;
    ++pending_;
}

void Scheduler::TakeBack(Behaviour& owner, const InvokeKey* which) {
    // Only a behaviour with calls waiting has any to look for.
    for (Call& c : calls_) {
        if (owner.pendingCalls_ == 0) return;
        if (c.owner != &owner || (which && !(c.key == *which))) continue;
        // Due frame and seq stay as they were, so the heap remains valid until RunDue pops and
        // skips the entry.
        c.owner = nullptr;
        --owner.pendingCalls_;
        --pending_;
    }
}

void Scheduler::Cancel(Behaviour* owner, InvokeKey key) {
    TakeBack(*owner, &key);
}

bool Scheduler::Pending(const Behaviour* owner, InvokeKey key) const {
    return owner->pendingCalls_ > 0 && std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
               return c.owner == owner && c.key == key;
           });
}

void Scheduler::StartRoutine(Object* owner, Routine routine) {
    // Not const: std::experimental's handle (emscripten's libc++) has a non-const destroy().
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    Resume(handle);
    if (handle.done())
        handle.destroy();
    else
        routines_.push_back({owner, handle});
}

void Scheduler::Resume(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.readyFlag.reset();
    handle.resume();
    if (promise.waitSeconds) promise.resumeFrame = DueFrame(frame_, *std::exchange(promise.waitSeconds, {}));
}

void Scheduler::RunDue(long long frame) {
    // A call may schedule or cancel others: take one due call at a time, earliest first.
    while (!calls_.empty() && calls_.front().due + postponed_ <= frame) {
        std::pop_heap(calls_.begin(), calls_.end(), Later);
        // Copied out first, since the call may schedule more and reallocate calls_.
        const Call call = calls_.back();
        calls_.pop_back();
        if (!call.owner) continue;
        --call.owner->pendingCalls_;
        --pending_;
        call.run(*call.owner, call.key);
    }
    // Routines started during this pass have already run up to their first wait.
    const size_t count = routines_.size();
    // By index and with the handle copied, as a resumed routine may start others and grow
    // routines_.
    for (size_t i = 0; i < count; ++i) {
        const Routine::Handle handle = routines_[i].handle;
        const auto& promise = handle.promise();
        const bool due =
            promise.readyFlag ? *promise.readyFlag : promise.resumeFrame >= 0 && promise.resumeFrame <= frame;
        if (due) Resume(handle);
    }
    std::erase_if(routines_, [](Running& r) {
        if (!r.handle.done()) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::Postpone(long long frames) {
    postponed_ += frames;
    // Routines hold absolute frames, so each is moved; a negative one means no timed wait.
    for (Running& r : routines_)
        if (auto& promise = r.handle.promise(); promise.resumeFrame >= 0) promise.resumeFrame += frames;
}

void Scheduler::Forget(const Object* owner) {
    for (Behaviour* b : owner->Behaviours()) TakeBack(*b, nullptr);
    std::erase_if(routines_, [&](Running& r) {
        if (r.owner != owner) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::Clear() {
    // The owners must still be alive here.
    for (Call& c : calls_)
        if (c.owner) c.owner->pendingCalls_ = 0;
    calls_.clear();
    pending_ = 0;
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
}

}  // namespace engine
