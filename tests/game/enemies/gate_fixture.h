#pragma once
// The gates' tests: a gate 4 units wide at z = 10 with its trigger box, enemies of each size to
// send in, and a check that a release stands on the gate's line.
#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace twinhand::testing {

class GateTest : public EnemiesTest {
protected:
    // A gate 4 units wide at z = 10 with its trigger box and label.
    template <class Gate>
    Gate& MakeGate(int multiplier) {
        GameObject& o = w->CreateObject("Gate");
        o.transform.SetPosition({0, 0.5f, 10});
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 1, 2};
        Gate& gate = o.AddComponent<Gate>();
        gate.multiplier = multiplier;
        return gate;
    }
    Collider& Entering(SelectEnemy size) {
        ObstaclesDamage& enemy = MakeEnemy();
        enemy.selectType = size;
        return *enemy.Object().GetComponent<CapsuleCollider>();
    }
    void ExpectOnGateLine(const GameObject& o) {
        const Vec3 p = o.transform.Position();
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, 2);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_FLOAT_EQ(p.z, 10);
    }
};

}  // namespace twinhand::testing
