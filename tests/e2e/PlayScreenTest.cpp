// A stage played through the built program: the bot's clear, a stage left alone, and the swing
// buttons pressed by a script.
#include <gtest/gtest.h>

#include "e2e/Binary.h"

namespace {

long long Count(const std::vector<std::string>& clips, const std::string& clip) {
    return std::count(clips.begin(), clips.end(), clip);
}

TEST(PlayScreen, TheBotClearsStageOneAndTheProgressIsStored) {
    const BinaryRun run = RunGame({"--headless", "--scene", "Stage1", "--autoplay", "--set", "DB_HELP_DONE=1",
                                   "--until-scene", "MenuLayer", "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TraceReader trace = run.Trace();
    const auto clips = trace.Sounds();
    EXPECT_EQ(Count(clips, "power32"), 1);
    EXPECT_EQ(Count(clips, "hit_s14"), 36);
    EXPECT_EQ(Count(clips, "hit_s06"), 0);
    EXPECT_EQ(Count(clips, "fm007"), 0);
    bool raised = false;
    for (const auto& s : trace.Events("store")) raised |= s["key"] == "DB_MAX_STAGE_NO" && s["value"] == 2;
    EXPECT_TRUE(raised);
    EXPECT_EQ(trace.Scenes().back(), "MenuLayer");
}

TEST(PlayScreen, AStageLeftAloneIsMissedAndTheResultScreenFollows) {
    const BinaryRun run =
        RunGame({"--headless", "--scene", "Stage1", "--until-scene", "ResultLayer", "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TraceReader trace = run.Trace();
    const auto clips = trace.Sounds();
    EXPECT_EQ(Count(clips, "fm007"), 1);
    EXPECT_GE(Count(clips, "hit_s06"), 5);
    EXPECT_EQ(Count(clips, "power32"), 0);
    EXPECT_EQ(trace.Scenes().back(), "ResultLayer");
}

TEST(PlayScreen, ScriptedClicksAndArrowKeysSwingTheSwordsman) {
    TempDir tmp;
    const std::string script = tmp.File("swings.txt",
                                        "# the three buttons, then the arrow keys\n"
                                        "10 click BtnSwingLeft\n20 click BtnSwingUp\n30 click BtnSwingRight\n"
                                        "40 key left\n50 key up\n53 key right\n");
    const BinaryRun run = RunGame({"--headless", "--scene", "Stage1", "--script", script, "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::pair<long long, std::string>> swings;
    for (const auto& s : run.Trace().Events("sound")) swings.push_back({s["frame"], s["clip"]});
    // Side swings take turns over both sides; the press at 53 falls in the re-arm time of the one at 50.
    const std::vector<std::pair<long long, std::string>> expected{
        {10, "swing25_c"}, {20, "swing24_a"}, {30, "swing25_a"}, {40, "swing25_b"}, {50, "swing24_c"}};
    EXPECT_EQ(swings, expected);
}

// Through the program: the pause button stops the stage's time and Escape (the desktop's key)
// resumes it after a count of 3, 2, 1 (36 frames each), so the first arrow comes as much later as
// the pause and the count lasted; and the stage plays on.
TEST(PlayScreen, APauseFromTheScriptDelaysTheFirstArrowByItsLength) {
    TempDir tmp;
    const std::string script = tmp.File("pause.txt", "30 click BtnPause\n150 key escape\n");
    const BinaryRun run = RunGame({"--headless", "--scene", "Stage1", "--set", "DB_HELP_DONE=1", "--script",
                                   script, "--frames", "400", "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TraceReader trace = run.Trace();
    const auto spawns = trace.Events("spawn");
    ASSERT_FALSE(spawns.empty());
    EXPECT_EQ(spawns.front()["frame"], 61 + 120 + 3 * 36);
    EXPECT_EQ(Count(trace.Sounds(), "cursor27"), 2) << "pausing and resuming click";
}

}  // namespace
