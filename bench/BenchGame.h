#pragma once

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/io/Store.h"
#include "game/Autoplay.h"
#include "game/Game.h"
#include "play/ArrowObj.h"

// The real game, headless, on the real assets, with the bot at the swing buttons: what the
// benchmarks measure. A fresh store in memory, adverts loading as in an ordinary run.
class BenchGame {
  public:
    explicit BenchGame(const std::string& firstScene) {
        options_.headless = true;
        options_.autoplay = true;
        engine::Devices devices;
        devices.store = &store_;
        devices.audio = &audio_;
        run_ = std::make_unique<vorrel::Game>(devices, options_);
        game_ = &run_->GetEngine();
        booted_ = game_->Boot(firstScene);
    }

    bool Booted() const { return booted_; }
    engine::Engine& Game() { return *game_; }
    // The bot's presses for the coming frame: made before the frame, not part of it.
    engine::FrameInput BotInput() {
        engine::FrameInput input;
        vorrel::Autoplay(*game_, input);
        return input;
    }
    void Frame() { game_->RunFrame(BotInput()); }
    // Arrows neither stuck nor cut.
    int ArrowsInFlight() const {
        int flying = 0;
        for (const auto& o : game_->GetWorld().CurrentScene().Objects())
            if (const auto* arrow = o->IsDestroyed() ? nullptr : o->Get<vorrel::ArrowObj>())
                flying += arrow->IsFlying();
        return flying;
    }

  private:
    engine::MemoryStore store_;
    engine::Audio audio_;
    engine::Options options_;
    std::unique_ptr<vorrel::Game> run_;
    engine::Engine* game_ = nullptr;
    bool booted_ = false;
};

// The stage's busiest second: the first frame of the 60 frames in a row with the most arrows in
// flight, found by the bot playing it once (the game is the same on every run).
inline long long BusiestSecond(const std::string& stage) {
    BenchGame game(stage);
    std::vector<int> flying;
    while (game.Game().GetWorld().SceneName() == stage && flying.size() < 36000) {
        game.Frame();
        flying.push_back(game.ArrowsInFlight());
    }
    long long best = 1, bestSum = -1, sum = 0;
    for (size_t i = 0; i < flying.size(); ++i) {
        sum += flying[i];
        if (i >= engine::kFrameRate) sum -= flying[i - engine::kFrameRate];
        if (i >= engine::kFrameRate - 1 && sum > bestSum) {
            bestSum = sum;
            best = static_cast<long long>(i) - (engine::kFrameRate - 2);
        }
    }
    return best;
}
