/*
 * Turns a command line into a started run: the options and script that ReadCommandLine fills go
 * into Start, which builds the game, then the run control on its engine, and boots the first scene
 * last.
 */
#include "game/Launch.h"

#include <exception>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/io/Store.h"
#include "game/Autoplay.h"

namespace vorrel {

bool ReadCommandLine(int argc, char** argv, engine::Options& options, engine::Script& script,
                     std::string& error) {
    if (!engine::ParseOptions(argc, argv, options, error)) return false;
    return options.scriptPath.empty() || engine::LoadScript(options.scriptPath, script, error);
}

Launch::Launch() = default;
// Defaulted here, where RunControl is a complete type, as the unique_ptr needs to delete it; the
// control goes before the game whose engine it was given.
Launch::~Launch() = default;

bool Launch::Start(Program program, const engine::Options& options, engine::Script script,
                   std::string& error) {
    // Presets go in before the game exists, so its setup already finds them in the store.
    for (const auto& [key, value] : options.presets) program.devices.store->SetInt(key, value);
    try {
        _game = std::make_unique<Game>(program.devices, options, program.analytics, program.folders);
    } catch (const std::exception& broken) {
        error = broken.what();
        return false;
    }
    engine::Engine& engine = _game->GetEngine();
    _control = std::make_unique<engine::RunControl>(
        engine, options, std::move(script), engine::RunHooks{Autoplay, std::move(program.screenshot)});
    if (!_control->OpenTrace()) {
        error.clear();
        _startFailure = _control->OutputFailed() ? 1 : 2;
        return false;
    }
    _control->TraceLoaded(program.loaded);
    if (!engine.Boot(options.scene)) {
        error = "unknown scene \"" + options.scene + "\"";
        return false;
    }
    return true;
}

}  // namespace vorrel
