/*
 * Hooks the sound and advert services into the engine's load step; InstallServices only hands over
 * their RuntimeTest functions, which create the objects when called.
 */
#include "services/Register.h"

#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/CrossPromotion.h"

namespace vorrel {

void RegisterServices(engine::Registry&) {}

void InstallServices(engine::Engine& engine, const engine::Options& options) {
    CrossPromotion::SetListUrl(options.promoUrl);
    engine.AddLoadHook(&AudioManager::RuntimeTest);
    engine.AddLoadHook(&AdManager::RuntimeTest);
}

}  // namespace vorrel
