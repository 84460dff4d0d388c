#pragma once

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/core/SceneLoader.h"

// The real game on a real screen, with objects added to that screen as its scene file would
// have them: the effects are tried with the values a test needs.
class EffectsFixture : public GameFixture {
  protected:
    engine::Object* AddObject(const nlohmann::json& description) {
        const auto created =
            engine::BuildObjects(*world, world->CurrentScene(), nlohmann::json::array({description}));
        for (engine::Object* o : created)
            for (const auto& c : o->Components()) c->OnCreated();
        world->Awaken(*created.front());
        return created.front();
    }
};
