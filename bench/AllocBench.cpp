// Heap allocations per frame in steady play: stage 20 played by the bot, every allocation made
// inside a frame counted by a replaced operator new. Frames that launch an arrow (its object is
// made from the prefab) are counted apart. The bot's own choice of presses is not counted.
//   build-bench/bench/AllocBench
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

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
    Tally quiet, launching;
    while (game.Game().GetWorld().SceneName() == kStage) {
        const engine::FrameInput input = game.BotInput();
        const size_t objectsBefore = game.Game().GetWorld().CurrentScene().Objects().size();
        const long long before = allocations.load();
        game.Game().RunFrame(input);
        const long long count = allocations.load() - before;
        if (game.Game().GetWorld().SceneName() != kStage) break;  // the frame that leaves the stage
        (game.Game().GetWorld().CurrentScene().Objects().size() > objectsBefore ? launching : quiet)
            .Add(count);
    }
    std::printf("%s played by the bot, heap allocations inside frames:\n", kStage);
    quiet.Print("frames without a launch");
    launching.Print("frames launching an arrow");
    return 0;
}
