// The Android back key through the program's command line: it quits on every screen but the
// play screen, which it leaves for the result; on iOS it does nothing.
#include <gtest/gtest.h>

#include "e2e/Binary.h"

namespace {

// One start screen on one platform, with what the back key must lead to. `lastScene` is the last
// screen loaded in the run, which is the start screen itself when the key changes nothing or
// quits.
struct Expected {
    std::string scene, platform;
    bool quits;
    std::string lastScene;
};

TEST(BackKey, QuitsOnAndroidScreensLeavesPlayForTheResultAndDoesNothingOnIos) {
    const Expected cases[] = {
        {"TitleLayer", "android", true, "TitleLayer"},   {"TitleLayer", "ios", false, "TitleLayer"},
        {"MenuLayer", "android", true, "MenuLayer"},     {"MenuLayer", "ios", false, "MenuLayer"},
        {"HelpLayer", "android", true, "HelpLayer"},     {"HelpLayer", "ios", false, "HelpLayer"},
        {"EditLayer", "android", true, "EditLayer"},     {"EditLayer", "ios", false, "EditLayer"},
        {"ResultLayer", "android", true, "ResultLayer"}, {"ResultLayer", "ios", false, "ResultLayer"},
        {"Stage4", "android", false, "ResultLayer"},     {"Stage4", "ios", false, "Stage4"},
    };
    TempDir tmp;
    // Shared by all cases: back is pressed at frame 20, and the 200 frames leave time for a change
    // of screen.
    const std::string script = tmp.File("back.txt", "20 back\n");
    for (const auto& c : cases) {
        const BinaryRun run = RunGame({"--headless", "--scene", c.scene, "--platform", c.platform, "--script",
                                       script, "--frames", "200", "--set", "DB_HELP_DONE=1", "--trace", "-"});
        ASSERT_EQ(run.status, 0) << run.err;
        const TraceReader trace = run.Trace();
        const auto quits = trace.Events("quit");
        // A quit at another frame does not count as the key's doing. The check for an empty list
        // comes first, since front() needs an element.
        EXPECT_EQ(!quits.empty() && quits.front()["frame"] == 20, c.quits) << c.scene << " on " << c.platform;
        EXPECT_EQ(trace.Scenes().back(), c.lastScene) << c.scene << " on " << c.platform;
    }
}

}  // namespace
