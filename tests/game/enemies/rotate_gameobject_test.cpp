// The rig's turns at track markers: the heading, the paused spawner, the hand collider and the
// groups woken after each turn.
#include <gtest/gtest.h>

#include "turns_fixture.h"

namespace twinhand::testing {
namespace {

constexpr float kDt = 0.05f;

using RotateGameobjectTest = TurnsTest;

TEST_F(RotateGameobjectTest, RotateTurnsTheRigPausesTheSpawnerAndWakesTheGroups) {
    RotateGameobject& rig = MakeRig();
    w.Run(0.5f, kDt);  // groups frozen
    rig.OnTriggerEnter(Marker("Rotate"));
    EXPECT_TRUE(spawner->stopSpawner);
    EXPECT_TRUE(spawner->isRotated);
    EXPECT_FALSE(hand->Enabled());

    w.Run(0.75f, kDt);
    EXPECT_TRUE(spawner->stopSpawner);
    w.Run(0.1f, kDt);  // 0.85 s
    EXPECT_FALSE(spawner->stopSpawner);
    EXPECT_TRUE(Standing(*forward));
    w.Run(0.2f, kDt);  // 1.05 s
    EXPECT_TRUE(Walking(*forward));
    EXPECT_TRUE(Standing(*backward));
    EXPECT_NEAR(rig.GetTransform().EulerAngles().y, 270, 1e-2f);
    EXPECT_FALSE(hand->Enabled());
    w.Run(1, kDt);  // 2.05 s
    EXPECT_TRUE(hand->Enabled());

    // The heading is absolute: a second marker leaves the rig where it is.
    rig.OnTriggerEnter(Marker("Rotate"));
    EXPECT_TRUE(spawner->stopSpawner);
    w.Run(0.5f, kDt);
    EXPECT_NEAR(rig.GetTransform().EulerAngles().y, 270, 1e-2f);
}

TEST_F(RotateGameobjectTest, RotateBackTurnsToMinus180InHalfASecondAndWakesTheBackwardGroup) {
    RotateGameobject& rig = MakeRig();
    w.Run(0.5f, kDt);
    spawner->isRotated = true;
    rig.OnTriggerEnter(Marker("RotateBack"));
    EXPECT_TRUE(spawner->stopSpawner);
    EXPECT_FALSE(spawner->isRotated);
    EXPECT_FALSE(hand->Enabled());
    w.Run(0.55f, kDt);
    EXPECT_NEAR(glm::dot(rig.GetTransform().Forward(), -kForward), 1, 1e-5f);
    w.Run(0.5f, kDt);
    EXPECT_TRUE(Walking(*backward));
    EXPECT_TRUE(Standing(*forward));

    rig.OnTriggerEnter(Marker("Finish"));
    EXPECT_FALSE(spawner->stopSpawner) << "other markers do nothing";
}

TEST_F(RotateGameobjectTest, ATurnPausesTheSpawnerCountdownForPointEightSeconds) {
    Pools({"SpawnEnemy"}, 5);
    RotateGameobject& rig = MakeRig();
    w.Run(2, kDt);
    rig.OnTriggerEnter(Marker("Rotate"));
    w.Run(3.7f, kDt);  // 5.7 s: would have spawned at 5 s without the pause
    EXPECT_EQ(spawner->spawnCount, 0);
    w.Run(0.2f, kDt);  // 5.9 s
    EXPECT_EQ(spawner->spawnCount, 1);
}

}  // namespace
}  // namespace twinhand::testing
