// The world frame: y up, z forward, Euler degrees applied z, x, then y.
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace twinhand {
namespace {

// Checks the vector and rotation helpers and the seeded random source against values that can be
// worked out by hand. Rotations are mostly judged by where they send kForward or kUp, within a
// tolerance, since a quaternion and its negative turn a vector alike. The random tests use fixed
// seeds.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, PositiveYawTurnsClockwiseSeenFromAbove) {
    ExpectNear(QuatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    ExpectNear(QuatFromEuler({0, -90, 0}) * kForward, {-1, 0, 0});
    ExpectNear(QuatFromEuler({0, 180, 0}) * kForward, {0, 0, -1});
}

TEST(MathTest, LookRotationMatchesEuler) {
    const Quat q = LookRotation({1, 0, 0});
    ExpectNear(q * kForward, {1, 0, 0});
    ExpectNear(EulerFromQuat(q), {0, 90, 0});
    ExpectNear(LookRotation({0, 0, 5}) * kUp, {0, 1, 0});
}

TEST(MathTest, LookRotationOfZeroKeepsTheFallback) {
    const Quat current = QuatFromEuler({0, 30, 0});
    const Quat q = LookRotation({0, 0, 0}, current);
    EXPECT_FLOAT_EQ(q.w, current.w);
    EXPECT_FLOAT_EQ(q.y, current.y);
}

TEST(MathTest, EulerRoundTrips) {
    // 270 and 350 must come back as they are, not as -90 and -10.
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 10, 5}};
    for (Vec3 e : cases) ExpectNear(EulerFromQuat(QuatFromEuler(e)), e, 1e-3f);
}

TEST(MathTest, HelpersClampAndNeverOvershoot) {
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_EQ(MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    // The target is 5 away and the step is 10, so the move ends on the target.
    ExpectNear(MoveTowards(Vec3(0), Vec3(3, 4, 0), 10), {3, 4, 0});
    // The dot product with the normal is -3, so twice that is taken off along the normal: x goes
    // from 3 to -3 and z stays.
    ExpectNear(Reflect({3, 0, 4}, {-1, 0, 0}), {-3, 0, 4});
    EXPECT_EQ(Clamp(5, 0, 2), 2);
    EXPECT_EQ(Clamp(-1, 0, 2), 0);
    ExpectNear(Normalized(Vec3(0)), Vec3(0));
    const Quat a = QuatFromEuler({0, 0, 0}), b = QuatFromEuler({0, 90, 0});
    ExpectNear(SlerpClamped(a, b, 2.0f) * kForward, b * kForward);
}

TEST(RandomTest, IntRangeExcludesItsMaximumAndFloatRangeReachesBothEnds) {
    Random r(7);
    int seen[3] = {0, 0, 0};
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
        const float f = r.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        low = std::min(low, f);
        high = std::max(high, f);
    }
    // An even spread gives about 6667 per value, which leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 5000);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    // An empty range returns its lower bound, although the maximum is otherwise excluded.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace twinhand
