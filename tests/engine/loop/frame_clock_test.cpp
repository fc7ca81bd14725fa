/*
 * Checks the frame time statistics on samples with known ranks, then on a full window and an empty
 * one.
 */
#include <gtest/gtest.h>

#include "engine/loop/frame_clock.h"

namespace twinhand {
namespace {

TEST(FrameStats, PercentilesAreNearestRankOverTheKeptSamples) {
    FrameStats stats(100);
    for (int i = 100; i >= 1; --i) stats.Add(static_cast<float>(i) / 1000);  // 1..100 ms, unsorted
    EXPECT_FLOAT_EQ(stats.Percentile(50), 0.050f);
    EXPECT_FLOAT_EQ(stats.Percentile(95), 0.095f);
    EXPECT_FLOAT_EQ(stats.Percentile(100), 0.100f);
    EXPECT_FLOAT_EQ(stats.Percentile(0), 0.001f);
    EXPECT_NEAR(stats.Mean(), 0.0505f, 1e-6);

    // A hundred new samples push out all the old ones, so even the smallest is now 0.5.
    for (int i = 0; i < 100; ++i) stats.Add(0.5f);  // the oldest samples give way
    EXPECT_EQ(stats.Count(), 100u);
    EXPECT_FLOAT_EQ(stats.Percentile(0), 0.5f);
    // Without samples a percentile is 0.
    EXPECT_EQ(FrameStats().Percentile(50), 0);
}

}  // namespace
}  // namespace twinhand
