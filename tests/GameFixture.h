#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RunUntil.h"
#include "TraceReader.h"
#include "engine/app/Engine.h"
#include "engine/app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/io/NoDownloads.h"
#include "engine/io/Store.h"
#include "game/Game.h"

// The real game, headless, on the real assets, set up as the program sets it up: a fresh store
// in memory, and the trace kept as JSON lines.
class GameFixture : public ::testing::Test, public TraceReader {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { EndGame(); }

    // A fresh game with these stored values and options (the default: Android off, adverts load).
    void Reset(std::vector<std::pair<std::string, int>> presets = {}, engine::Options opts = {}) {
        EndGame();
        trace.clear();
        store = engine::MemoryStore();
        for (const auto& [k, v] : presets) store.SetInt(k, v);
        options = std::move(opts);
        options.headless = true;
        engine::Devices devices;
        devices.store = &store;
        devices.audio = &audio;
        devices.http = downloads;
        engine::Content folders;
        folders.soundDir = soundDir;
        run = std::make_unique<vorrel::Game>(devices, options, vorrel::AnalyticsSetting{"", analytics},
                                             folders);
        game = &run->GetEngine();
        world = &game->GetWorld();
        if (registerMore) registerMore(run->GetRegistry());
        world->GetTrace().SetSink([this](const std::string& line) { Record(line); });
    }
    void EndGame() {
        run.reset();
        game = nullptr;
        world = nullptr;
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
        return RunUntil([&] { return world->SceneName() == name; }, limit);
    }
    template <class T>
    T* Find(const std::string& object) const {
        return world->Find<T>(object, engine::World::Lookup::Optional);
    }

    engine::MemoryStore store;
    engine::Audio audio;
    // Downloads (the title screen's list of other apps) are refused: nothing is looked up or sent.
    // A test that needs them points `downloads` at a client of its own and serves them on
    // 127.0.0.1; it may point `analytics` at its own service, `soundDir` at another folder of clips
    // and `registerMore` at classes of its own, before Reset.
    engine::NoDownloads refused;
    engine::HttpClient* downloads = &refused;
    engine::sdk::Analytics* analytics = nullptr;
    std::string soundDir;
    std::function<void(engine::Registry&)> registerMore;
    engine::Options options;
    std::unique_ptr<vorrel::Game> run;
    engine::Engine* game = nullptr;  // the run's engine
    engine::World* world = nullptr;  // and its world
};
