#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Devices.h"
#include "engine/app/Options.h"
#include "engine/app/Script.h"
#include "game/Game.h"

namespace engine {
class Engine;
class RunControl;
}  // namespace engine

namespace vorrel {

// The flags and the script of a program's command line; false with one line in `error`.
bool ReadCommandLine(int argc, char** argv, engine::Options& options, engine::Script& script,
                     std::string& error);

// What a program brings to a run of the game.
struct Program {
    engine::Devices devices;
    engine::Content folders;  // other asset or sound folders than the build's own
    AnalyticsSetting analytics;
    // What the settings file held, before the command line's presets.
    std::map<std::string, int32_t> loaded;
    // Draws the current frame into a PNG (--screenshot); none where the program cannot.
    std::function<bool(engine::Engine&, const std::string& path)> screenshot;
};

// One run of the game as a program starts it, the desktop's and the web page's alike: the
// command line's presets stored, the game set up on the program's devices, the control of the run
// (trace, script, bot, dumps, screenshots) and the first screen loaded. The program then runs the
// frames its own way.
class Launch {
  public:
    Launch();
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // False with the line to print in `error` (empty when it was printed already); the program
    // then exits with StartFailure(). `options` must outlive the launch.
    bool Start(Program program, const engine::Options& options, engine::Script script, std::string& error);
    // Why Start failed, as an exit status: 1 when the trace cannot be made, 2 for anything else.
    int StartFailure() const { return _startFailure; }

    engine::Engine& GetEngine() { return _game->GetEngine(); }
    engine::RunControl& Control() { return *_control; }

  private:
    std::unique_ptr<Game> _game;
    std::unique_ptr<engine::RunControl> _control;
    int _startFailure = 2;
};

}  // namespace vorrel
