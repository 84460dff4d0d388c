// Every move between screens fades the screen out during its 0.15 s wait and the next one in,
// without moving the frame the next screen loads on.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"

namespace {

class Fade : public ScreenFixture {
  protected:
    float FilterAlpha() const { return world->Find("Filter")->Get<engine::UiImage>()->color.a; }
    long long LoadedAt(const std::string& scene) const {
        const auto frames = FramesOf("scene", "name", scene);
        return frames.empty() ? -1 : frames.back();
    }
};

struct Move {
    std::string from, button, to;
};

TEST_F(Fade, AMoveFadesOutDuringItsWaitAndTheNextScreenFadesIn) {
    const Move moves[] = {{"TitleLayer", "BtnStart", "MenuLayer"},
                          {"MenuLayer", "Btn1", "Stage1"},
                          {"Stage1", "BtnGiveUp", "ResultLayer"},
                          {"ResultLayer", "BtnRetry", "Stage4"}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from + " -> " + m.to);
        Open(m.from, {{"DB_HELP_DONE", 1}, {"DB_STAGE_SELECT", 4}});
        RunFrames(15);
        EXPECT_EQ(FilterAlpha(), 0) << "the screen has faded in";
        Click(m.button);
        const long long pressed = world->Frame();
        RunFrames(LEAVE_FRAMES - 2);
        EXPECT_EQ(world->SceneName(), m.from);
        EXPECT_GT(FilterAlpha(), 0.7f) << "nearly dark by the end of the wait";
        ASSERT_TRUE(RunUntilScene(m.to, 5));
        EXPECT_EQ(LoadedAt(m.to), pressed + LEAVE_FRAMES) << "the same frame as without a fade";
        EXPECT_GT(FilterAlpha(), 0.8f);
        RunFrames(12);
        EXPECT_EQ(FilterAlpha(), 0);
    }
}

// The automatic move after a miss has no wait of its own: the play screen darkens in its last
// 0.15 s, and the result still loads 1.4 s (84 frames) after the miss, on the frame after.
TEST_F(Fade, TheMoveAfterAMissFadesOutBeforeTheResult) {
    Open("Stage1", {{"DB_HELP_DONE", 1}});
    ASSERT_TRUE(RunUntil([&] { return !FramesOf("sound", "clip", "fm007").empty(); }));
    const long long missed = FramesOf("sound", "clip", "fm007").front();
    RunFrames(84 - 12);
    EXPECT_EQ(FilterAlpha(), 0);
    float darkest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (world->SceneName() != "Stage1") return true;
            darkest = std::max(darkest, FilterAlpha());
            return false;
        },
        20));
    EXPECT_GT(darkest, 0.7f);
    EXPECT_EQ(LoadedAt("ResultLayer"), missed + 84 + 1);
}

}  // namespace
