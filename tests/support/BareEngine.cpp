/*
 * Registers the engine's components, then the caller's, and only then builds the engine, which
 * gets pointers to the store and audio held here.
 */
#include "support/BareEngine.h"

#include "engine/app/EngineComponents.h"

namespace engine {

BareEngine::BareEngine(const std::string& assetDir, const std::function<void(Registry&)>& registerMore,
                       Shortcuts shortcuts) {
    RegisterEngineComponents(registry_);
    // Calling an empty std::function would throw.
    if (registerMore) registerMore(registry_);
    Devices devices;
    devices.store = &store_;
    devices.audio = &audio_;
    Content content;
    content.assetDir = assetDir;
    content.shortcuts = std::move(shortcuts);
    engine_ = std::make_unique<Engine>(registry_, std::move(devices), std::move(content));
}

}  // namespace engine
