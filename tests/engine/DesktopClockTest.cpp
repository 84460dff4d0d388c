// The windowed loop's clock: wall time between loops becomes whole 1/60 s frames, a stall is
// caught up by a few frames only, and a display not quite at 60 Hz neither skips nor doubles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/FrameClock.h"

namespace {

using engine::sdl::FrameClock;
constexpr double kStep = FrameClock::kStep;

// Frames run over `loops` loops that each took `elapsed` seconds (after the first, immediate frame).
int FramesOver(FrameClock& clock, double elapsed, int loops) {
    int frames = 0;
    for (int i = 0; i < loops; ++i) frames += clock.Advance(elapsed);
    return frames;
}

struct Pace {
    std::string name;
    double elapsed;
    int loops;
    int frames;
};

void PrintTo(const Pace& p, std::ostream* out) {
    *out << p.name;
}

class FrameClockPace : public ::testing::TestWithParam<Pace> {};

TEST_P(FrameClockPace, RunsOneFramePerStepOfWallTime) {
    FrameClock clock;
    ASSERT_EQ(clock.Advance(0), 1) << "the first frame runs at once";
    EXPECT_EQ(FramesOver(clock, GetParam().elapsed, GetParam().loops), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FrameClockPace,
    ::testing::Values(Pace{"At60Hz", kStep, 3600, 3600},
                      // Without snapping, 3600 loops at 59.94 Hz lose about 4 frames.
                      Pace{"At59_94Hz", 1 / 59.94, 3600, 3600}, Pace{"At61Hz", 1 / 61.0, 3600, 3600},
                      Pace{"At120Hz", 1 / 120.0, 3600, 1800}, Pace{"At144Hz", 1 / 144.0, 1440, 600},
                      Pace{"At30Hz", 1 / 30.0, 1800, 3600}, Pace{"ClockGoingBackwards", -0.5, 10, 0}),
    [](const auto& test) { return test.param.name; });

TEST(FrameClock, CatchesUpAStallByAFewFramesOnly) {
    FrameClock clock;
    clock.Advance(0);
    EXPECT_EQ(clock.Advance(2.0), FrameClock::kMaxCatchUp);
    EXPECT_EQ(clock.Advance(kStep), 1) << "the stall is forgotten once caught up";
    EXPECT_EQ(clock.Advance(kStep * 2.5), 2);
    EXPECT_EQ(clock.Advance(kStep * 0.5), 1) << "the half step left over is kept";
}

TEST(FrameClock, TimeAwayDuringAPauseIsNotGameTime) {
    FrameClock clock;
    clock.Advance(0);
    clock.Advance(kStep * 0.9);
    clock.Resume();
    EXPECT_EQ(clock.Advance(kStep * 0.9), 0) << "the part step before the pause was dropped";
    EXPECT_EQ(clock.Advance(kStep * 0.1), 1);
    EXPECT_NEAR(clock.UntilNextFrame(), kStep, 1e-9);
}

TEST(FrameClock, APauseBeforeTheFirstFrameDoesNotHoldItBack) {
    FrameClock clock;
    clock.Resume();
    EXPECT_EQ(clock.Advance(0), 1) << "the first frame still runs at once";
    clock.Resume();
    EXPECT_EQ(clock.Advance(0), 0) << "later pauses drop the time away";
}

}  // namespace
