// A random point in a collider's world bounds: inside them, across all of them, and three draws of
// the game's random numbers per point, so what is drawn after it stays the same from run to run.
#include "game/enemies/box_point.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "support/game_world.h"

namespace twinhand::testing {
namespace {

TEST(BoxPointTest, PointsFillTheWorldBoundsAndEachTakesThreeDraws) {
    GameWorld w;
    BoxCollider& box = w.Spawn<BoxCollider>("Area");
    box.GetTransform().SetPosition({10, 0, -4});
    box.GetTransform().SetLocalScale({2, 1, 1});
    box.center = {0, 1, 0.5f};
    box.size = {3, 2, 6};  // world bounds: x 7..13, y 0..2, z -6.5..-0.5
    const Vec3 low(7, 0, -6.5f), high(13, 2, -0.5f);

    Random random(7);
    Random twin(7);
    Vec3 least = high, most = low;
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = RandomPointInBounds(box, random);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(p[axis], low[axis] - 1e-4f) << "point " << i << " axis " << axis;
            ASSERT_LE(p[axis], high[axis] + 1e-4f) << "point " << i << " axis " << axis;
            least[axis] = std::min(least[axis], p[axis]);
            most[axis] = std::max(most[axis], p[axis]);
        }
        for (int draw = 0; draw < 3; ++draw) (void)twin.Range(0.0f, 1.0f);
        ASSERT_EQ(random.Range(0, 1 << 30), twin.Range(0, 1 << 30)) << "point " << i << " took other than three draws";
    }
    for (int axis = 0; axis < 3; ++axis) {
        const float extent = high[axis] - low[axis];
        EXPECT_LT(least[axis] - low[axis], 0.05f * extent) << "axis " << axis << " reaches its low side";
        EXPECT_LT(high[axis] - most[axis], 0.05f * extent) << "axis " << axis << " reaches its high side";
    }
}

}  // namespace
}  // namespace twinhand::testing
