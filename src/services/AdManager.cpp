#include "services/AdManager.h"

#include "engine/core/Object.h"

namespace vorrel {

AdManager* AdManager::_adManager = nullptr;

AdManager::~AdManager() {
    if (_adManager == this) _adManager = nullptr;
}

void AdManager::RuntimeTest(engine::Engine& engine) {
    engine::Object* object = engine.CreateObject("AdManager");
    object->Add<AdManager>();
    engine.Awaken(*object);
}

void AdManager::Awake() {
    if (_adManager != nullptr) return;
    _adManager = this;
    GetEngine().DontDestroyOnLoad(GetObject());
}

// Until the advertising SDK is wired in, the game runs without adverts.
bool AdManager::CanAd() const { return false; }

bool AdManager::ShowInterAd() { return false; }

}  // namespace vorrel
