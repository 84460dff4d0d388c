#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RunUntil.h"
#include "TraceReader.h"
#include "engine/app/Engine.h"
#include "support/BareEngine.h"

// A headless engine on the test assets (tests/assets), with its trace kept as JSON lines.
class EngineFixture : public ::testing::Test, public TraceReader {
  protected:
    void SetUp() override {
        bare = std::make_unique<engine::BareEngine>(VORREL_SOURCE_DIR "/tests/assets",
                                                    [this](engine::Registry& r) { RegisterClasses(r); });
        game = &bare->Get();
        world = &game->GetWorld();
        world->GetTrace().SetSink([this](const std::string& line) { Record(line); });
    }
    void TearDown() override {
        game = nullptr;
        world = nullptr;
        bare.reset();
    }

    // Registers the test's own behaviours before the engine exists.
    virtual void RegisterClasses(engine::Registry&) {}

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) game->RunFrame({});
    }
    template <class P>
    bool RunUntil(P pred, int limit = 3600) {
        return RunFramesUntil(*game, pred, limit);
    }

    std::unique_ptr<engine::BareEngine> bare;
    engine::Engine* game = nullptr;
    engine::World* world = nullptr;
};
