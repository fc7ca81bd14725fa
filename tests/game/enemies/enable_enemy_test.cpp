// An enemy group freezes its enemies once the level starts and wakes them a second after each call.
#include <gtest/gtest.h>

#include "turns_fixture.h"

namespace twinhand::testing {
namespace {

constexpr float kDt = 0.05f;

using EnableEnemyTest = TurnsTest;

TEST_F(EnableEnemyTest, GroupFreezesItsEnemiesAFifthOfASecondAfterItStarts) {
    EnableEnemy& group = MakeGroup("Group");
    w.Run(0.15f, kDt);
    EXPECT_TRUE(Walking(group));
    EXPECT_GT(group.GetTransform().Child(0).Position().z, 0) << "they walk until frozen";
    w.Run(0.1f, kDt);
    EXPECT_TRUE(Standing(group));
}

TEST_F(EnableEnemyTest, StartMoveWakesTheGroupOneSecondAfterEachCall) {
    EnableEnemy& group = MakeGroup("Group");
    w.Run(0.3f, kDt);
    group.StartMove();
    w.Run(0.5f, kDt);
    group.StartMove();
    w.Run(0.45f, kDt);
    EXPECT_TRUE(Standing(group));
    w.Run(0.1f, kDt);  // 1.05 s after the first call
    EXPECT_TRUE(Walking(group));
    group.AddToList();
    w.Run(0.5f, kDt);  // 1.05 s after the second
    EXPECT_TRUE(Walking(group)) << "the second call wakes them too";
}

}  // namespace
}  // namespace twinhand::testing
