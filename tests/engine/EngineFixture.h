#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunUntil.h"
#include "engine/app/Components.h"
#include "engine/backend/headless/SilentAudio.h"
#include "engine/core/Engine.h"

// A headless engine on the test assets (tests/assets), with its trace kept as JSON lines.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineComponents(registry);
        RegisterClasses(registry);
        engine::Services services;
        services.store = &store;
        services.audio = &audio;
        services.assetDir = VORREL_SOURCE_DIR "/tests/assets";
        game = std::make_unique<engine::Engine>(registry, services);
        game->GetTrace().SetSink(
            [this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override { game.reset(); }

    // Registers the test's own behaviours before the engine exists.
    virtual void RegisterClasses(engine::Registry&) {}

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) game->RunFrame({});
    }
    template <class P>
    bool RunUntil(P pred, int limit = 3600) {
        return RunFramesUntil(*game, pred, limit);
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e["event"] == name) out.push_back(e);
        return out;
    }

    engine::Registry registry;
    engine::MemoryStore store;
    engine::SilentAudio audio;
    std::unique_ptr<engine::Engine> game;
    std::vector<nlohmann::json> trace;
};
