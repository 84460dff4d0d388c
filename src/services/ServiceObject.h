#pragma once

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"

namespace vorrel {

// The load step of a service that lives across screens: an object of the service's own name that
// carries it, its creation step run at once; "<name> 初期化失敗" in the log when none could be made.
template <class Service>
void CreateServiceObject(engine::Engine& engine, const std::string& name) {
    engine::Object* object = engine.GetWorld().CreateObject(name);
    if (object == nullptr || object->Add<Service>() == nullptr) {
        engine.GetWorld().WriteLog(name + " 初期化失敗");
        return;
    }
    engine.GetWorld().Awaken(*object);
}

}  // namespace vorrel
