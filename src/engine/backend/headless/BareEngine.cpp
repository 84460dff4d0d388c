/*
 * Builds an engine from a registry filled first and services kept in this object.
 */
#include "engine/backend/headless/BareEngine.h"

#include "engine/app/Components.h"

namespace engine {

BareEngine::BareEngine(const std::string& assetDir, const std::function<void(Registry&)>& registerMore,
                       Shortcuts shortcuts) {
    RegisterEngineComponents(registry_);
    if (registerMore) registerMore(registry_);
    Services services;
    // The engine gets pointers to these members, so they have to outlive it.
    services.store = &store_;
    services.audio = &audio_;
    services.assetDir = assetDir;
    services.shortcuts = std::move(shortcuts);
    engine_ = std::make_unique<Engine>(registry_, std::move(services));
}

}  // namespace engine
