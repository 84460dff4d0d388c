/*
 * Runs delayed calls and coroutine routines against a frame counter. StartRoutine runs a routine
 * at once up to its first wait, and RunDue later resumes it through Resume, which turns a wait in
 * seconds into a frame number. BeginFrame has to set the current frame first, since those waits
 * count from frame_. The routine list owns the coroutine handles, so removing an entry also means
 * destroying its handle.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

void Scheduler::Schedule(Behaviour* owner, InvokeKey key, long long dueFrame, std::function<void()> call) {
    calls_.push_back({owner, key, dueFrame, nextSeq_++, std::move(call)});
}

void Scheduler::Cancel(const Behaviour* owner, InvokeKey key) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.key == key; });
}

bool Scheduler::Pending(const Behaviour* owner, InvokeKey key) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == owner && c.key == key; });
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
    // The old flag goes before resuming, so that a flag found afterwards belongs to the new wait.
    promise.readyFlag.reset();
    handle.resume();
    if (promise.waitSeconds) promise.resumeFrame = DueFrame(frame_, *std::exchange(promise.waitSeconds, {}));
}

void Scheduler::RunDue(long long frame) {
    // A call may schedule or cancel others: take one due call at a time, earliest first.
    for (;;) {
        // Searched afresh each time, because the call just run may have changed the list. A call
        // it added that is due at or before `frame` still runs in this pass.
        auto next = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->due > frame) continue;
            if (next == calls_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq))
                next = it;
        }
        if (next == calls_.end()) break;
        auto call = std::move(next->call);
        calls_.erase(next);
        call();
    }
    // Routines started during this pass have already run up to their first wait.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // The handle is copied, since a resumed routine may start another and make routines_
        // reallocate.
        const Routine::Handle handle = routines_[i].handle;
        const auto& promise = handle.promise();
        // A flag, when there is one, decides alone; without it a negative resumeFrame means the
        // routine is not due.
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
    for (Call& c : calls_) c.due += frames;
    for (Running& r : routines_)
        if (auto& promise = r.handle.promise(); promise.resumeFrame >= 0) promise.resumeFrame += frames;
}

void Scheduler::Forget(const Object* owner) {
    // The object is reached through the behaviour, so the behaviours must still be alive when this
    // is called.
    std::erase_if(calls_, [&](const Call& c) { return &c.owner->GetObject() == owner; });
    std::erase_if(routines_, [&](Running& r) {
        if (r.owner != owner) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::Clear() {
    calls_.clear();
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
}

}  // namespace engine
