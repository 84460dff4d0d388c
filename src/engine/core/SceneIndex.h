#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// What a frame step needs of a scene's objects, in scene order: listed again only after the
// world's hierarchy changed (an object made, removed, moved, activated or given a component), not
// walked out of every object every frame.
template <class Entry>
class SceneIndex {
  public:
    // `pick(object, entries)` appends what the step needs of the object, if anything.
    template <class Pick>
    const std::vector<Entry>& Of(Scene& scene, Pick pick) {
        Slot& slot = SlotOf(scene);
        const unsigned long long shape = scene.GetWorld().HierarchyShape();
        if (slot.asOf != shape) {
            slot.entries.clear();
            for (const auto& object : scene.Objects()) pick(*object, slot.entries);
            slot.asOf = shape;
        }
        return slot.entries;
    }

  private:
    struct Slot {
        const Scene* scene = nullptr;
        unsigned long long asOf = 0;
        std::vector<Entry> entries;
    };
    Slot& SlotOf(const Scene& scene) {
        for (Slot& slot : slots_)
            if (slot.scene == &scene) return slot;
        Slot& slot = slots_[next_++ % slots_.size()];
        slot.scene = &scene;
        slot.asOf = 0;
        return slot;
    }
    std::array<Slot, 2> slots_;  // the persistent objects and the current scene
    std::size_t next_ = 0;
};

}  // namespace engine
