/*
 * Passes a behaviour's timed calls to the world's scheduler under the behaviour and its key, with
 * seconds turned into a due frame. Routines are filed under the object instead, not under the
 * behaviour.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::ScheduleCall(InvokeKey key, float seconds, InvokeRunner run) {
    World& world = GetWorld();
    world.GetScheduler().Schedule(this, key, DueFrame(world.Frame(), seconds), run);
}

void Behaviour::CancelCalls(InvokeKey key) {
    GetWorld().GetScheduler().Cancel(this, key);
}

bool Behaviour::HasPendingCall(InvokeKey key) const {
    return GetWorld().GetScheduler().Pending(this, key);
}

void Behaviour::StartRoutine(Routine routine) {
    GetWorld().GetScheduler().StartRoutine(&GetObject(), std::move(routine));
}

}  // namespace engine
