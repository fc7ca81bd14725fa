/*
 * Checks what happens around a corner of the track: enemy groups that freeze and wake, the rig
 * that turns at a marker, the pulsing marker, and the movement and formation helpers. A turn
 * begins with a direct call to OnTriggerEnter; from then on simulated time does the rest, as the
 * spawner, the groups and the hand collider recover on separate delays. The timed tests therefore
 * run the world in short spans and look on either side of a deadline.
 */
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/enable_enemy.h"
#include "game/enemies/formation_base.h"
#include "game/enemies/forward_movement.h"
#include "game/enemies/rotate_gameobject.h"
#include "game/enemies/rotate_trigger.h"
#include "game/enemies/spawner.h"

namespace twinhand::testing {
namespace {

// Checks sit about a frame away from a deadline, such as 0.15 and 0.25 s around the 0.2 s freeze,
// so rounding in the summed time does not decide them.
constexpr float kDt = 0.05f;

// The four pointers stay null until MakeRig fills them; tests that only need a group call
// MakeGroup alone.
class TurnsTest : public EnemiesTest {
protected:
    // A group of two walking enemies.
    EnableEnemy& MakeGroup(const std::string& name) {
        EnableEnemy& group = w.Spawn<EnableEnemy>(name);
        for (int i = 0; i < 2; ++i) {
            ObstaclesDamage& enemy = MakeEnemy(name + std::to_string(i));
            enemy.GetTransform().SetParent(&group.GetTransform());
            enemy.wantToMove = true;
            enemy.moveSpeed = 1;
        }
        return group;
    }
    // Needs every child to walk, so a half-awake group is neither Walking nor Standing, while a
    // group without children counts as both.
    static bool Walking(const EnableEnemy& group) {
        bool all = true;
        for (Transform* child : group.GetTransform().Children())
            all = all && child->Object().GetComponent<ObstaclesDamage>()->wantToMove;
        return all;
    }
    static bool Standing(const EnableEnemy& group) {
        for (Transform* child : group.GetTransform().Children())
            if (child->Object().GetComponent<ObstaclesDamage>()->wantToMove) return false;
        return true;
    }

    // The rig with a spawner (counting down from 5 s), a hand collider and groups.
    RotateGameobject& MakeRig() {
        // The rig tests that set up no pool end by about 3 s, before the 5 s countdown comes due
        // and asks for one.
        spawner = &w.Spawn<Spawner>("Spawner");
        spawner->Object().AddComponent<BoxCollider>();
        spawner->wantToSpawn = 5;
        spawner->SpawnedParent = &w->CreateObject("Crowd");
        spawner->crowdRunner = true;
        hand = &w.Spawn<BoxCollider>("Hand");
        forward = &MakeGroup("Forward");
        backward = &MakeGroup("Backward");
        RotateGameobject& rig = w.Spawn<RotateGameobject>("Rig");
        // The Rotate marker wakes this list; RotateBack wakes the single backward group instead.
        rig.enableEnemy = {forward};
        rig.enableEnemyBackward = backward;
        rig.spawner = spawner;
        rig.handCollider = hand;
        return rig;
    }
    Spawner* spawner = nullptr;
    BoxCollider* hand = nullptr;
    EnableEnemy* forward = nullptr;
    EnableEnemy* backward = nullptr;
};

TEST_F(TurnsTest, GroupFreezesItsEnemiesAFifthOfASecondAfterItStarts) {
    EnableEnemy& group = MakeGroup("Group");
    w.Run(0.15f, kDt);
    EXPECT_TRUE(Walking(group));
    EXPECT_GT(group.GetTransform().Child(0).Position().z, 0) << "they walk until frozen";
    w.Run(0.1f, kDt);
    EXPECT_TRUE(Standing(group));
}

// The calls come at 0.3 and 0.8 s, and the checks at 1.25, 1.35 and 1.85 s: just before the first
// wake, just after it, and after the second. Without AddToList in between, the first wake alone
// would satisfy the last check.
TEST_F(TurnsTest, StartMoveWakesTheGroupOneSecondAfterEachCall) {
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

TEST_F(TurnsTest, RotateTurnsTheRigPausesTheSpawnerAndWakesTheGroups) {
    RotateGameobject& rig = MakeRig();
    w.Run(0.5f, kDt);  // groups frozen
    rig.OnTriggerEnter(Marker("Rotate"));
    EXPECT_TRUE(spawner->stopSpawner);
    EXPECT_TRUE(spawner->isRotated);
    EXPECT_FALSE(hand->Enabled());

    // Three delays run from the marker: the spawner resumes at about 0.8 s, the forward group
    // wakes at about 1 s, and the hand collider is still off at 1.05 s but back by 2.05 s.
    w.Run(0.75f, kDt);
    EXPECT_TRUE(spawner->stopSpawner);
    w.Run(0.1f, kDt);  // 0.85 s
    EXPECT_FALSE(spawner->stopSpawner);
    EXPECT_TRUE(Standing(*forward));
    w.Run(0.2f, kDt);  // 1.05 s
    EXPECT_TRUE(Walking(*forward));
    EXPECT_TRUE(Standing(*backward));
    // 270 degrees is the same heading as -90.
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

TEST_F(TurnsTest, RotateBackTurnsToMinus180InHalfASecondAndWakesTheBackwardGroup) {
    RotateGameobject& rig = MakeRig();
    w.Run(0.5f, kDt);
    // Set beforehand so that the check below shows RotateBack clearing the flag, not finding it
    // already false.
    spawner->isRotated = true;
    rig.OnTriggerEnter(Marker("RotateBack"));
    EXPECT_TRUE(spawner->stopSpawner);
    EXPECT_FALSE(spawner->isRotated);
    EXPECT_FALSE(hand->Enabled());
    w.Run(0.55f, kDt);
    // The facing is compared as a direction because -180 and 180 degrees are the same heading. A
    // dot product of 1 means the rig looks exactly opposite to kForward.
    EXPECT_NEAR(glm::dot(rig.GetTransform().Forward(), -kForward), 1, 1e-5f);
    w.Run(0.5f, kDt);
    EXPECT_TRUE(Walking(*backward));
    EXPECT_TRUE(Standing(*forward));

    // The pause from RotateBack has run out by now, 1.05 s on, so a stopped spawner after this
    // call would be the Finish marker's doing.
    rig.OnTriggerEnter(Marker("Finish"));
    EXPECT_FALSE(spawner->stopSpawner) << "other markers do nothing";
}

TEST_F(TurnsTest, ATurnPausesTheSpawnerCountdownForPointEightSeconds) {
    Pools({"SpawnEnemy"}, 5);
    RotateGameobject& rig = MakeRig();
    // 3 s of countdown remain after this. The 0.8 s pause moves the spawn from 5 s to 5.8 s,
    // between the checks at 5.7 and 5.9 s.
    w.Run(2, kDt);
    rig.OnTriggerEnter(Marker("Rotate"));
    w.Run(3.7f, kDt);  // 5.7 s: would have spawned at 5 s without the pause
    EXPECT_EQ(spawner->spawnCount, 0);
    w.Run(0.2f, kDt);  // 5.9 s
    EXPECT_EQ(spawner->spawnCount, 1);
}

TEST_F(TurnsTest, MarkerPulsesEachChosenAxisBetweenItsScaleAndOne) {
    GameObject& z = w->CreateObject("Z");
    z.transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    z.AddComponent<RotateTrigger>().scaleZ = true;
    GameObject& both = w->CreateObject("Both");
    both.transform.SetLocalScale({2, 2, 2});
    RotateTrigger& pulse = both.AddComponent<RotateTrigger>();
    pulse.scaleX = true;
    pulse.scaleZ = true;
    w.Step(kDt);  // Start; the tweens take this frame's step too
    // With the Start frame this makes 1 s, the far end of the pulse. The target is the absolute
    // scale 1, so 0.5 grows to it and 2 shrinks to it; one more second brings both back.
    w.Run(0.95f, kDt);
    EXPECT_NEAR(z.transform.LocalScale().z, 1, 1e-3f);
    EXPECT_FLOAT_EQ(z.transform.LocalScale().x, 0.5f);
    EXPECT_NEAR(both.transform.LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(both.transform.LocalScale().z, 1, 1e-3f);
    EXPECT_FLOAT_EQ(both.transform.LocalScale().y, 2);
    w.Run(1, kDt);
    EXPECT_NEAR(z.transform.LocalScale().z, 0.5f, 1e-3f) << "and back";
    EXPECT_NEAR(both.transform.LocalScale().x, 2, 1e-3f);
}

struct MoveCase {
    SelectManager type;
    bool levelStarted;
    bool wantToMove;
    float expectedX;
};

class ForwardMovementTest : public EnemiesTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ForwardMovementTest, MovesAlongOrAgainstItsFacing) {
    const MoveCase c = GetParam();
    ForwardMovement& mover = w.Spawn<ForwardMovement>("Mover");
    mover.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    mover.moveSpeed = 2;
    mover.wantToMove = c.wantToMove;
    mover.MoveType = c.type;
    level->levelStarted = c.levelStarted;
    // Ten steps of 0.1 s at speed 2 cover 2 units. Facing +x separates the mover's own forward
    // from world z, which must stay 0.
    w.Step(0.1f, 10);
    EXPECT_NEAR(mover.GetTransform().Position().x, c.expectedX, 1e-4f);
    EXPECT_NEAR(mover.GetTransform().Position().z, 0, 1e-4f);
}

// The last two cases show that either flag, when false, is enough to hold the mover still.
INSTANTIATE_TEST_SUITE_P(Cases, ForwardMovementTest,
                         ::testing::Values(MoveCase{SelectManager::Forward, true, true, 2},
                                           MoveCase{SelectManager::Backward, true, true, -2},
                                           MoveCase{SelectManager::Forward, false, true, 0},
                                           MoveCase{SelectManager::Backward, true, false, 0}));

class LineFormation : public FormationBase {
public:
    std::vector<Vec3> EvaluatePoints() override { return {Vec3(0), Vec3(Spread, 0, 0)}; }
};

TEST_F(EnemiesTest, FormationNoiseIsPerlinAtTheScaledPositionOnXAndZ) {
    LineFormation& formation = w.Spawn<LineFormation>("Formation");
    formation._noise = 0.37f;
    const Vec3 n = formation.GetNoise({3.3f, 9, 1.7f});
    // Both axes share one sample, taken at (3.3 * 0.37, 1.7 * 0.37) = (1.221, 0.629). The height
    // of 9 plays no part.
    const float expected = PerlinNoise(3.3f * 0.37f, 1.7f * 0.37f);
    EXPECT_FLOAT_EQ(n.x, expected);
    EXPECT_FLOAT_EQ(n.y, 0);
    EXPECT_FLOAT_EQ(n.z, expected);
    EXPECT_FLOAT_EQ(formation.EvaluatePoints()[1].x, 1) << "Spread defaults to 1";
}

}  // namespace
}  // namespace twinhand::testing
