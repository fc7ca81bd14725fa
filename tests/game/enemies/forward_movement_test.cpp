// Forward movement along or against an object's facing while the level runs.
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/forward_movement.h"

namespace twinhand::testing {
namespace {

// One row of the table: which way to move, the two switches, and the x reached after one second.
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
    // With the object turned, travel shows up in x, and a z that stays 0 proves the motion follows
    // the facing and not the world's z axis.
    mover.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    mover.moveSpeed = 2;
    mover.wantToMove = c.wantToMove;
    mover.MoveType = c.type;
    level->levelStarted = c.levelStarted;
    // Ten steps of 0.1 s make 1 s, so a speed of 2 gives 2 units.
    w.Step(0.1f, 10);
    EXPECT_NEAR(mover.GetTransform().Position().x, c.expectedX, 1e-4f);
    EXPECT_NEAR(mover.GetTransform().Position().z, 0, 1e-4f);
}

// The last two rows each turn off one switch, so either one alone must hold the mover still.
INSTANTIATE_TEST_SUITE_P(Cases, ForwardMovementTest,
                         ::testing::Values(MoveCase{SelectManager::Forward, true, true, 2},
                                           MoveCase{SelectManager::Backward, true, true, -2},
                                           MoveCase{SelectManager::Forward, false, true, 0},
                                           MoveCase{SelectManager::Backward, true, false, 0}));

}  // namespace
}  // namespace twinhand::testing
