#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/io/Store.h"

namespace engine {

// An engine with only the engine's own components, headless: a fresh store in memory and no sound,
// on an asset folder of the caller's. What the engine's own tests and the scene fuzzer run.
class BareEngine {
  public:
    // `registerMore` adds the caller's own classes before the engine exists.
    explicit BareEngine(const std::string& assetDir, const std::function<void(Registry&)>& registerMore = {},
                        Shortcuts shortcuts = {});
    BareEngine(const BareEngine&) = delete;
    BareEngine& operator=(const BareEngine&) = delete;

    Engine& Get() { return *engine_; }
    MemoryStore& GetStore() { return store_; }

  private:
    Registry registry_;
    MemoryStore store_;
    Audio audio_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
