#pragma once

#include <functional>
#include <vector>

namespace engine {

class Audio;
class Input;
class PhysicsWorld;
class UiRouter;
class World;
struct FrameInput;

// One frame of the game: its numbered steps in their order, each the work of the part that owns it.
class FrameRunner {
  public:
    FrameRunner(World& world, Input& input, UiRouter& ui, PhysicsWorld& physics, Audio* audio)
        : world_(world), input_(input), ui_(ui), physics_(physics), audio_(audio) {}

    // At the end of step 7, in the order added: what came in from outside since the last frame
    // (downloads, decoded pictures, the SDKs' answers).
    void AddArrivals(std::function<void()> pump) { arrivals_.push_back(std::move(pump)); }
    void Run(const FrameInput& input);

  private:
    World& world_;
    Input& input_;
    UiRouter& ui_;
    PhysicsWorld& physics_;
    Audio* audio_;
    std::vector<std::function<void()>> arrivals_;
};

}  // namespace engine
