// Easing curves: exact ends, Penner's values at chosen points, the back overshoot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/ease.h"

namespace twinhand {
namespace {

// One sample of a curve: at progress t, from 0 to 1, the eased value must be expected.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, MatchesPennerAtChosenPoints) {
    // The values follow from the curves' formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // and at 0.75 its mirror, 1 - 0.125 = 0.875. InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25
    // = -0.0876975, below zero because it first pulls back.
    const EasePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EasePoint& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOneAndClampsOutside) {
    // Walks the enum by number, so it relies on consecutive values from 0 with InOutBounce last;
    // an ease added after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0), 0.0f) << e;
        // Compared exactly, not nearly: a rounding error left at the end would stop a tween just
        // short of its target.
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << e;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EaseTest, OutBackOvershootsByTenPercent) {
    // The overshoot 1.70158 is the one that peaks at 10 % past the end.
    float peak = 0;
    // Steps of 0.0001 come close enough to the peak, near t = 0.58, for the tolerance of 0.001.
    for (int i = 0; i <= 10000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 10000));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

}  // namespace
}  // namespace twinhand
