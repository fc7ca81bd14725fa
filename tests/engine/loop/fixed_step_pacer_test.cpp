/*
 * Feeds frame durations to a pacer and counts the fixed steps it hands back. Time short of a step
 * is owed to later calls, so results depend on the calls before, up to a Reset or a cut-off long
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/loop/fixed_step_pacer.h"

namespace twinhand {
namespace {

struct DisplayCase {
    const char* name;
    double frameSeconds;
    double jitter;  // alternately added and taken off
    int frames;
    int expectedSteps;  // over all frames
    int maxStepsInAFrame;
};

class FixedStepPacerDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FixedStepPacerDisplayTest, GameStepsAtSixtyWhateverTheDisplayRate) {
    const DisplayCase c = GetParam();
    FixedStepPacer pacer;
    int total = 0, most = 0;
    for (int i = 0; i < c.frames; ++i) {
        // Even frames lose the jitter and odd ones gain it, so it cancels over an even number of
        // frames.
        const int steps = pacer.Advance(c.frameSeconds + (i % 2 ? c.jitter : -c.jitter));
        total += steps;
        most = std::max(most, steps);
    }
    EXPECT_EQ(total, c.expectedSteps) << c.name;
    EXPECT_EQ(most, c.maxStepsInAFrame) << c.name;
}

// Each case covers about 10 s, hence 600 steps. With jitter the first frame is 0.3 ms short of a
// step; plain adding up would give 0 steps, then up to 2, and break the limit of 1.
INSTANTIATE_TEST_SUITE_P(Displays, FixedStepPacerDisplayTest,
                         ::testing::Values(DisplayCase{"60 Hz", 1.0 / 60, 0, 600, 600, 1},
                                           // vsync a hair off 60 Hz, or a sleep that overshoots: still one step a frame
                                           DisplayCase{"59.94 Hz", 1.0 / 59.94, 0, 600, 600, 1},
                                           DisplayCase{"60 Hz with jitter", 1.0 / 60, 0.0003, 600, 600, 1},
                                           DisplayCase{"120 Hz", 1.0 / 120, 0, 1200, 600, 1},
                                           DisplayCase{"144 Hz", 1.0 / 144, 0, 1440, 600, 1},
                                           DisplayCase{"30 Hz", 1.0 / 30, 0, 300, 600, 2}));

TEST(FixedStepPacer, LongFramesAreCutAtTheMostStepsAndTheRestIsDropped) {
    FixedStepPacer pacer(1.0 / 60, 4);
    // One second holds 60 steps; 4 are run.
    EXPECT_EQ(pacer.Advance(1.0), 4);
    EXPECT_EQ(pacer.Advance(1.0 / 60), 1) << "nothing of the long frame is still owed";
}

TEST(FixedStepPacer, NoTimeNoStepAndResetForgetsOwedTime) {
    FixedStepPacer pacer;
    EXPECT_EQ(pacer.Advance(0), 0);
    EXPECT_EQ(pacer.Advance(-1), 0);
    EXPECT_EQ(pacer.Advance(0.010), 0);
    pacer.Reset();
    EXPECT_EQ(pacer.Advance(0.010), 0) << "the 10 ms before the reset are forgotten";
    // 10 + 10 = 20 ms, more than one step of about 16.7 ms.
    EXPECT_EQ(pacer.Advance(0.010), 1);
}

}  // namespace
}  // namespace twinhand
