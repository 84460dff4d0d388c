#include "engine/app/FrameRunner.h"

#include "engine/app/UiRouter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void FrameRunner::Run(const FrameInput& input) {
    world_.BeginFrame();
    // 1. Input, and presses routed to the buttons under them.
    input_.SetFrame(input);
    ui_.Route(input);
    // 2. The scene change asked for in the previous frame.
    world_.ChangeScene();
    // 3. Set-up steps.
    world_.StartPending();
    // 4. Physics, and the contacts it found.
    if (!world_.Paused()) physics_.Step();
    // 5. Button presses.
    ui_.RunPresses();
    // 6. Per-frame steps, and the widgets' animation and pressed-state upkeep after each scene's.
    for (Scene* scene : world_.Scenes()) {
        world_.UpdateScene(*scene);
        ui_.Upkeep(*scene, !world_.Paused());
    }
    // 7. Timed calls and routines, then what arrived from outside.
    world_.RunTimedCalls();
    for (const auto& pump : arrivals_) pump();
    // 8. Deferred removal; the frame's sounds start.
    world_.SweepDestroyed();
    if (audio_) audio_->EndFrame();
}

}  // namespace engine
