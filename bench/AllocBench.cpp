// Heap allocations per frame in steady play: stage 20 played by the bot, every allocation made
// inside a frame counted by a replaced operator new. Frames that launch an arrow (its object is
// made from the prefab) are counted apart, those whose arrow is a removed one's objects made anew
// and those whose arrow was built for the first time; the first frame (the screen's objects set
// up) is left out. The bot's own choice of presses is not counted.
//   build/bench/AllocBench
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

#include "BenchGame.h"
#include "engine/core/Scene.h"

namespace {

std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

struct Tally {
    long long frames = 0;
    long long allocations = 0;
    long long framesAllocating = 0;
    long long most = 0;

    void Add(long long count) {
        ++frames;
        allocations += count;
        framesAllocating += count > 0;
        most = std::max(most, count);
    }
    void Print(const char* what) const {
        std::printf("%-32s %6lld frames  %8.2f allocations a frame  %6lld frames allocating  most %lld\n",
                    what, frames,
                    frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0,
                    framesAllocating, most);
    }
};

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main() {
    constexpr const char* kStage = "Stage20";
    BenchGame game(kStage);
    if (!game.Booted()) return 1;
    Tally quiet, launching, firstCopies;
    // Arrows seen so far: a removed arrow's objects are kept, in the stage, to be made anew for a
    // later one, so an arrow at an address seen before is such a copy, and one at a new address one
    // built the first time (as many as there are arrows in flight at once).
    std::set<const engine::Object*> arrows;
    engine::World& world = game.Game().GetWorld();
    while (world.SceneName() == kStage) {
        const engine::FrameInput input = game.BotInput();
        const size_t loads = world.SceneLoads();
        const long long before = allocations.load();
        game.Game().RunFrame(input);
        const long long count = allocations.load() - before;
        // The frame that leaves the stage, and the first, which sets up the screen's objects.
        if (world.SceneName() != kStage || world.SceneLoads() != loads || world.Frame() == 1) continue;
        // An arrow launched in this frame has not started yet.
        bool launched = false, first = false;
        for (const auto& o : world.CurrentScene().Objects())
            if (const auto* arrow = o->IsDestroyed() ? nullptr : o->Get<vorrel::ArrowObj>()) {
                if (arrow->Started()) continue;
                launched = true;
                first = arrows.insert(o.get()).second || first;
            }
        (!launched ? quiet : first ? firstCopies : launching).Add(count);
    }
    std::printf("%s played by the bot, heap allocations inside frames (its first frame aside):\n", kStage);
    quiet.Print("frames without a launch");
    launching.Print("frames launching a kept arrow");
    firstCopies.Print("frames launching a first arrow");
    return 0;
}
