// Every stage of the shipped table can be cleared: the built program plays each of the twenty with the
// --autoplay bot, launches every arrow of the stage's script, plays the clear, stores the progress and
// moves on (to the stage-select screen, after stage 20 to the ending). The bot takes no hit, wastes no
// swing and earns three stars.
#include <gtest/gtest.h>

#include <string>

#include "e2e/Binary.h"
#include "play/StageTable.h"

namespace {

int CountEvents(const TraceReader& trace, const std::string& event, const std::string& key,
                const std::string& value) {
    return static_cast<int>(trace.FramesOf(event, key, value).size());
}

class AllStagesClear : public ::testing::TestWithParam<int> {};

TEST_P(AllStagesClear, TheBotClearsTheStageAndItsProgressIsStored) {
    const int stage = GetParam();
    const std::string next = stage == vorrel::Util::MAX_STAGE ? "ClearLayer" : "MenuLayer";
    const BinaryRun run = RunGame({"--headless", "--scene", "Stage" + std::to_string(stage), "--autoplay",
                                   "--until-scene", next, "--frames", "12000", "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TraceReader trace = run.Trace();

    const int arrows = CountEvents(trace, "spawn", "object", "ArrowObj");
    EXPECT_EQ(
        arrows,
        static_cast<int>(
            vorrel::StageScript(vorrel::LoadStageTable(vorrel::DefaultStageTablePath()), stage).size()));
    EXPECT_EQ(CountEvents(trace, "sound", "clip", "power32"), 1) << "the clear sound";
    EXPECT_EQ(CountEvents(trace, "sound", "clip", "fm007"), 0) << "the miss sound";
    EXPECT_EQ(CountEvents(trace, "scene", "name", next), 1);

    int stored = 0;
    for (const auto& e : trace.trace)
        if (e["event"] == "store" && e["key"] == "DB_MAX_STAGE_NO") stored = e["value"];
    EXPECT_EQ(stored, stage + 1);

    const auto results = trace.Events("stage_result");
    ASSERT_EQ(results.size(), 1u);
    const auto& result = results[0];
    EXPECT_EQ(result["stage"], stage);
    EXPECT_EQ(result["cleared"], true);
    EXPECT_EQ(result["arrows"], arrows);
    EXPECT_EQ(result["hits"], 0);
    EXPECT_EQ(result["wasted"], 0);
    EXPECT_EQ(result["stars"], 3);
    EXPECT_EQ(result["frame"], trace.FramesOf("sound", "clip", "power32").at(0));
    RecordProperty("bot_cuts", result["cuts"].get<int>());
    RecordProperty("bot_score", result["score"].get<int>());
    std::printf("stage %d: %d arrows, the bot cut %d and scored %d\n", stage, arrows,
                result["cuts"].get<int>(), result["score"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Stages, AllStagesClear, ::testing::Range(1, vorrel::Util::MAX_STAGE + 1),
                         [](const auto& param) { return "Stage" + std::to_string(param.param); });

}  // namespace
