// Clearing the last stage with the progress of a player who has reached it plays the ending:
// the built program, the autoplay bot on stage 20, read through the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Binary.h"

namespace {

TEST(Ending, ClearingStageTwentyPlaysTheApplauseLogsTheClearAndTheSwordsmanCuts) {
    const BinaryRun run = RunGame({"--headless", "--set", "DB_MAX_STAGE_NO=20", "--scene", "Stage20",
                                   "--autoplay", "--frames", "9000", "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> trace = run.TraceLines();

    // Frames are not negative, so -1 stands for a trace with no ClearLayer. The loop stops at the
    // first one, which leaves in progress the last value stored before it; a later store could not
    // make the check of 21 pass.
    long long ending = -1;
    int progress = 0;
    for (const auto& e : trace) {
        if (e["event"] == "store" && e["key"] == "DB_MAX_STAGE_NO") progress = e["value"];
        if (e["event"] == "scene" && e["name"] == "ClearLayer") {
            ending = e["frame"];
            break;
        }
    }
    ASSERT_GE(ending, 0) << "the ending never loaded";
    EXPECT_EQ(progress, 21) << "the clear raised the progress before the ending";

    // Scene lines are dropped so that the first entry left is the first thing the ending itself
    // does, here the applause in the very frame it loads.
    std::vector<nlohmann::json> after;
    for (const auto& e : trace)
        if (e["frame"].get<long long>() >= ending && e["event"] != "scene") after.push_back(e);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0]["event"], "sound");
    EXPECT_EQ(after[0]["clip"], "Clapping_short");
    EXPECT_EQ(after[0]["frame"], ending);

    // Counting beside the checks matters: with no analytics event at all, the loop would check
    // nothing and pass.
    int clearEvents = 0;
    for (const auto& e : after) {
        if (e["event"] != "analytics") continue;
        ++clearEvents;
        EXPECT_EQ(e["name"], "vorrel_clear_21");
        EXPECT_EQ(e["param"], "Awake");
        EXPECT_EQ(e["value"], 1.0);
        EXPECT_EQ(e["frame"], ending);
    }
    EXPECT_EQ(clearEvents, 1);

    // Comparing the whole list fixes both the frame and the number of swings: a second cut later
    // on would fail too.
    std::vector<long long> swings;
    for (const auto& e : after)
        if (e["event"] == "sound" && e["clip"] == "swing25_a") swings.push_back(e["frame"]);
    EXPECT_EQ(swings, std::vector<long long>{ending + 60}) << "one cut, a second into the ending";
}

}  // namespace
