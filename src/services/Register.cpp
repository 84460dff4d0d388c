#include "services/Register.h"

#include "services/AdManager.h"
#include "services/AudioManager.h"

namespace vorrel {

void RegisterServices(engine::Registry&) {}

void InstallServices(engine::Engine& engine, const engine::Options&) {
    engine.AddLoadHook(&AudioManager::RuntimeTest);
    engine.AddLoadHook(&AdManager::RuntimeTest);
}

}  // namespace vorrel
