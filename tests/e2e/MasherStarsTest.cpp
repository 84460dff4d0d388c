// A player who never looks and presses left, right and up in turn every 7 frames clears most stages
// without a hit; the built program gives such a clear one star, from every one of the masher's 21
// phases (its first press on frame 1 to 7, with any of the three buttons first).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/Binary.h"
#include "services/Util.h"

namespace {

constexpr int EVERY = 7;
constexpr int LAST_FRAME = 4300;  // past every stage's decision
const char* const BUTTONS[] = {"left", "right", "up"};

std::string MasherScript(int firstFrame, int firstButton) {
    std::string script;
    for (int frame = firstFrame, turn = firstButton; frame <= LAST_FRAME; frame += EVERY, ++turn)
        script += std::to_string(frame) + " key " + BUTTONS[turn % 3] + "\n";
    return script;
}

class MasherStars : public ::testing::TestWithParam<int> {};

TEST_P(MasherStars, AClearEarnsOneStarFromEveryPhase) {
    const int stage = GetParam();
    // The stages the masher clears from every phase.
    const std::set<int> alwaysCleared = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 19};
    const std::string next = stage == vorrel::Util::MAX_STAGE ? "ClearLayer" : "MenuLayer";
    TempDir tmp;
    int clears = 0;
    for (int first = 1; first <= EVERY; ++first) {
        for (int button = 0; button < 3; ++button) {
            SCOPED_TRACE("first press on frame " + std::to_string(first) + ", " + BUTTONS[button]);
            const std::string script = tmp.File("mash.txt", MasherScript(first, button));
            const BinaryRun run = RunGame({"--headless", "--scene", "Stage" + std::to_string(stage),
                                           "--script", script, "--until-scene", next, "--trace", "-"});
            ASSERT_EQ(run.status, 0) << run.err;
            const auto results = run.Trace().Events("stage_result");
            ASSERT_EQ(results.size(), 1u);
            const bool cleared = results[0]["cleared"];
            clears += cleared;
            EXPECT_LE(results[0]["stars"].get<int>(), cleared ? 1 : 0) << results[0].dump();
            EXPECT_TRUE(cleared || !alwaysCleared.count(stage)) << results[0].dump();
        }
    }
    RecordProperty("masher_clears", clears);
}

INSTANTIATE_TEST_SUITE_P(Stages, MasherStars, ::testing::Range(1, vorrel::Util::MAX_STAGE + 1),
                         [](const auto& param) { return "Stage" + std::to_string(param.param); });

}  // namespace
