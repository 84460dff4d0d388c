/*
 * Hands timed calls to the engine's Scheduler under this behaviour and the call's key, and
 * routines under the object it sits on.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"

namespace engine {

void Behaviour::ScheduleCall(InvokeKey key, float seconds, std::function<void()> call) {
    Engine& engine = GetEngine();
    // The delay becomes a frame number, counted from the current frame.
    engine.GetScheduler().Schedule(this, key, DueFrame(engine.Frame(), seconds), std::move(call));
}

void Behaviour::CancelCalls(InvokeKey key) {
    GetEngine().GetScheduler().Cancel(this, key);
}

bool Behaviour::HasPendingCall(InvokeKey key) const {
    return GetEngine().GetScheduler().Pending(this, key);
}

void Behaviour::StartRoutine(Routine routine) {
    GetEngine().GetScheduler().StartRoutine(&GetObject(), std::move(routine));
}

}  // namespace engine
