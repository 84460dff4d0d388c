#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunUntil.h"
#include "engine/app/Options.h"
#include "engine/backend/headless/SilentAudio.h"
#include "engine/core/Engine.h"
#include "engine/io/CurlHttp.h"
#include "services/Game.h"

// The real game, headless, on the real assets: the game's registration and load hooks, the
// real scene files, a fresh store in memory, and the trace kept as JSON lines.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { game.reset(); }

    // A fresh game with these stored values and options (the default: Android off, adverts load).
    void Reset(std::vector<std::pair<std::string, int>> presets = {}, engine::Options opts = {}) {
        game.reset();
        trace.clear();
        store = engine::MemoryStore();
        for (const auto& [k, v] : presets) store.SetInt(k, v);
        options = std::move(opts);
        options.headless = true;
        registry = engine::Registry();
        vorrel::RegisterGame(registry);
        engine::Services services;
        services.store = &store;
        services.audio = &audio;
        services.http = downloads;
        services.analytics = analytics;
        services.platform = options.platform;
        services.seed = options.seed;
        engine::sdk::ParseHouseLoad(options.ads, services.houseLoad);
        if (!soundDir.empty()) services.soundDir = soundDir;
        game = std::make_unique<engine::Engine>(registry, services);
        game->GetTrace().SetSink(
            [this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
        vorrel::InstallGame(*game, options);
    }
    bool Boot(const std::string& scene) { return game->Boot(scene); }

    // Runs one frame with these inputs.
    void Frame(engine::FrameInput input = {}) { game->RunFrame(input); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) game->RunFrame({});
    }
    // Presses the named button in the next frame (as a script's click does).
    void Click(const std::string& button) {
        engine::FrameInput input;
        input.clicks.push_back(button);
        game->RunFrame(input);
    }
    void Key(char c) {
        engine::FrameInput input;
        input.charsDown.insert(c);
        game->RunFrame(input);
    }
    void Back() {
        engine::FrameInput input;
        input.keysDown.insert(engine::KeyCode::Escape);
        game->RunFrame(input);
    }
    template <class P>
    bool RunUntil(P pred, int limit = 3600) {
        return RunFramesUntil(*game, pred, limit);
    }
    bool RunUntilScene(const std::string& name, int limit = 3600) {
        return RunUntil([&] { return game->SceneName() == name; }, limit);
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e["event"] == name) out.push_back(e);
        return out;
    }
    // The clips played, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& e : Events("sound")) out.push_back(e["clip"]);
        return out;
    }
    template <class T>
    T* Find(const std::string& object) const {
        engine::Object* o = game->Find(object);
        return o ? o->Get<T>() : nullptr;
    }

    engine::Registry registry;
    engine::MemoryStore store;
    engine::SilentAudio audio;
    // Downloads as the game makes them (the title screen's list of other apps); a test may point
    // `downloads` at a client of its own, and `analytics` at its own service, before Reset.
    engine::CurlHttp http;
    engine::HttpClient* downloads = &http;
    engine::sdk::Analytics* analytics = nullptr;
    engine::Options options;
    std::string soundDir;  // the clips' folder when not the build's own
    std::unique_ptr<engine::Engine> game;
    std::vector<nlohmann::json> trace;
};
