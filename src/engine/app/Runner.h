#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/Script.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;

struct RunHooks {
    // Adds the bot's presses to a frame's input (--autoplay).
    std::function<void(Engine&, FrameInput&)> autoplay;
    // Draws the current frame into a PNG file (--screenshot); false if it could not.
    std::function<bool(Engine&, const std::string& path)> screenshot;
};

// What every run loop shares: the trace file, the script's and the bot's input for each frame,
// the dumps and screenshots, and when to stop.
class RunControl {
  public:
    RunControl(Engine& engine, const Options& options, Script script, RunHooks hooks);
    ~RunControl();

    // Opens the trace and the recording of the sound; false with a line on stderr if it cannot.
    bool OpenTrace();
    // A trace, dump or screenshot could not be written (it was said on stderr).
    bool OutputFailed() const { return failed_; }
    // The run is over: the trace is flushed and closed. The exit status: 1 when the trace, a dump or
    // a screenshot could not be written (each said in one line on stderr), else 0.
    int Finish();
    // At launch, before the first scene: one `loaded` event for each key read from the persistent store.
    void TraceLoaded(const std::map<std::string, int32_t>& values);
    // The input of the frame about to run: the live input plus the script's and the bot's.
    FrameInput InputFor(long long frame, FrameInput live);
    // After a frame: dumps and screenshots due now; false once the run should stop.
    bool AfterFrame(const std::string& sceneBefore, size_t loadsBefore);
    // Frames to run when none are given: headless stops at the script's end or after 36,000.
    long long FrameLimit() const;
    const RunHooks& Hooks() const { return hooks_; }

  private:
    void Capture(long long frame);
    // One line on stderr for an output that could not be written; the run's status becomes 1.
    void Failed(const std::string& what, const std::string& path, const std::string& problem);
    Engine& engine_;
    const Options& options_;
    Script script_;
    RunHooks hooks_;
    std::FILE* trace_ = nullptr;
    bool ownsTrace_ = false;
    bool recording_ = false;
    bool failed_ = false;
};

// Runs frames as fast as the CPU allows. Returns the exit status.
int RunHeadless(Engine& engine, RunControl& control);

}  // namespace engine
