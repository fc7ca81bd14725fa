// A marker's pulse: each chosen axis of its scale goes to 1 and back.
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/rotate_trigger.h"

namespace twinhand::testing {
namespace {

constexpr float kDt = 0.05f;

using RotateTriggerTest = EnemiesTest;

TEST_F(RotateTriggerTest, MarkerPulsesEachChosenAxisBetweenItsScaleAndOne) {
    GameObject& z = w->CreateObject("Z");
    z.transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    z.AddComponent<RotateTrigger>().scaleZ = true;
    GameObject& both = w->CreateObject("Both");
    both.transform.SetLocalScale({2, 2, 2});
    RotateTrigger& pulse = both.AddComponent<RotateTrigger>();
    pulse.scaleX = true;
    pulse.scaleZ = true;
    w.Step(kDt);  // Start; the tweens take this frame's step too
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

}  // namespace
}  // namespace twinhand::testing
