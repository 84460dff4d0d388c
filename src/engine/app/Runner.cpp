/*
 * Steers one run of the game from outside: it opens the trace and the sound's recording, adds
 * scripted and automatic input to each frame, writes the requested captures and decides when to
 * stop. OpenTrace belongs before the frames and Finish after them. RunHeadless is the loop
 * between, passing InputFor's result to the engine and then asking AfterFrame whether to go on. A
 * failed capture does not stop the run; it sets a flag that Finish turns into the exit code.
 */
#include "engine/app/Runner.h"

#include <cerrno>

#include "engine/app/Dump.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/io/Http.h"
#include "engine/io/OutputFile.h"
#include "engine/io/PictureDecoder.h"
#include "engine/io/RegularFile.h"

namespace engine {

RunControl::RunControl(Engine& engine, const Options& options, Script script, RunHooks hooks)
    : engine_(engine), options_(options), script_(std::move(script)), hooks_(std::move(hooks)) {}

// Covers a run that ends early. Finish may already have been called, so it has to bear a second
// call.
RunControl::~RunControl() {
    Finish();
}

bool RunControl::OpenTrace() {
    if (!options_.recordAudioPath.empty()) {
        recording_ = engine_.Audio().Record(options_.recordAudioPath);
        if (!recording_) {
            std::fprintf(stderr, "Cannot write the sound's recording %s\n", options_.recordAudioPath.c_str());
            return false;
        }
    }
    if (options_.tracePath.empty()) return true;
    if (options_.tracePath == "-") {
        // Standard output is borrowed: ownsTrace_ is not set here, so Finish flushes it without
        // closing it.
        trace_ = stdout;
    } else {
        trace_ = std::fopen(options_.tracePath.c_str(), "w");
        if (!trace_) {
            Failed("the trace", options_.tracePath, "cannot be made (" + ErrorText(errno) + ")");
            return false;
        }
        ownsTrace_ = true;
    }
    // The sink keeps a bare FILE pointer, so it must be removed before the file is closed.
    engine_.GetWorld().GetTrace().SetSink([file = trace_](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    });
    return true;
}

// A second call finds nothing open and returns the same code, because failed_ is not reset.
int RunControl::Finish() {
    if (recording_ && !engine_.Audio().StopRecording())
        Failed("the sound's recording", options_.recordAudioPath, "cannot be written");
    recording_ = false;
    engine_.GetWorld().GetTrace().SetSink(nullptr);
    if (trace_) {
        // A write that failed on the way leaves its error on the file; the last ones show as it is flushed.
        const bool flushed = std::fflush(trace_) == 0 && !std::ferror(trace_);
        // Kept because fclose may overwrite errno. The message uses this value when the flush
        // failed, and the newer one when only the close did.
        const int error = errno;
        const bool closed = !ownsTrace_ || std::fclose(trace_) == 0;
        if (!flushed || !closed)
            Failed("the trace", options_.tracePath == "-" ? "to stdout" : options_.tracePath,
                   "cannot be written (" + ErrorText(flushed ? errno : error) + ")");
        trace_ = nullptr;
    }
    return failed_ ? 1 : 0;
}

void RunControl::Failed(const std::string& what, const std::string& path, const std::string& problem) {
    std::fprintf(stderr, "vorrel: %s %s %s\n", what.c_str(), path.c_str(), problem.c_str());
    failed_ = true;
}

// A std::map iterates in key order, so the same values give the same trace lines in the same
// order.
void RunControl::TraceLoaded(const std::map<std::string, int32_t>& values) {
    for (const auto& [key, value] : values)
        engine_.GetWorld().GetTrace().Event("loaded", {{"key", key}, {"value", value}});
}

// The script adds to the live input and does not replace it. Autoplay runs last, so it sees the
// merged input and can still change it.
FrameInput RunControl::InputFor(long long frame, FrameInput live) {
    if (const auto it = script_.frames.find(frame); it != script_.frames.end()) {
        const FrameInput& s = it->second;
        live.charsDown.insert(s.charsDown.begin(), s.charsDown.end());
        live.keysDown.insert(s.keysDown.begin(), s.keysDown.end());
        live.presses.insert(live.presses.end(), s.presses.begin(), s.presses.end());
        live.clicks.insert(live.clicks.end(), s.clicks.begin(), s.clicks.end());
    }
    if (options_.autoplay && hooks_.autoplay) hooks_.autoplay(engine_, live);
    return live;
}

// -1 means no limit. An explicit --frames wins in both modes, even as 0; otherwise a headless run
// ends with its script, or at 36,000 without one.
long long RunControl::FrameLimit() const {
    if (options_.frames >= 0) return options_.frames;
    if (!options_.headless) return -1;
    return options_.scriptPath.empty() ? 36000 : script_.LastFrame();
}

// Goes through both lists in full, so one frame can have several captures, and a failed one does
// not hold back the next. A frame the run does not reach writes nothing.
void RunControl::Capture(long long frame) {
    for (const auto& [at, path] : options_.dumps) {
        if (at != frame) continue;
        // Text from outside (a downloaded name) may not be UTF-8: its bad bytes are replaced, as in the
        // trace.
        const std::string text =
            DumpScene(engine_.GetWorld()).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) +
            '\n';
        if (std::string problem; !WriteOutputFile(path, text, problem)) Failed("the dump", path, problem);
    }
    for (const auto& [at, path] : options_.screenshots) {
        if (at != frame) continue;
        // Without a screenshot hook, a requested picture counts as a failure.
        if (!hooks_.screenshot || !hooks_.screenshot(engine_, path))
            Failed("the screenshot", path, "cannot be written");
    }
}

bool RunControl::AfterFrame(const std::string& sceneBefore, size_t loadsBefore) {
    const long long frame = engine_.GetWorld().Frame();
    // Comes before the tests for stopping, so the last frame is captured too, even when the game
    // has asked to quit.
    Capture(frame);
    if (engine_.GetWorld().QuitRequested()) return false;
    // The load count catches a scene loaded again under the same name, which comparing names alone
    // would miss.
    const bool loaded =
        engine_.GetWorld().SceneLoads() != loadsBefore || engine_.GetWorld().SceneName() != sceneBefore;
    if (!options_.untilScene.empty() && loaded && engine_.GetWorld().SceneName() == options_.untilScene)
        return false;
    const long long limit = FrameLimit();
    // With a limit of 100, frame 99 goes on and frame 100 is the last.
    return limit < 0 || frame < limit;
}

int RunHeadless(Engine& engine, RunControl& control) {
    // Checks the state before the loop's first frame. The empty name differs from any named scene,
    // so a run that already stands in its --until-scene ends here.
    if (!control.AfterFrame("", 0)) return 0;
    for (;;) {
        // Both are taken before the frame runs, since RunFrame can change the scene and AfterFrame
        // compares against them.
        const std::string before = engine.GetWorld().SceneName();
        const size_t loads = engine.GetWorld().SceneLoads();
        // In step with the downloads and their decoding: what a frame asked for has arrived (or
        // failed) before the next frame begins, so the trace does not depend on the network's speed.
        engine.Http().Settle();
        engine.Pictures().Settle();
        engine.RunFrame(control.InputFor(engine.GetWorld().Frame() + 1, {}));
        // The 0 says only that the loop ended; failures to write come out through Finish.
        if (!control.AfterFrame(before, loads)) return 0;
    }
}

}  // namespace engine
