// The player gate: each entry of a "Player" releases clones that run ahead.
#include <gtest/gtest.h>

#include "game/enemies/player_multplier.h"
#include "gate_fixture.h"

namespace twinhand::testing {
namespace {

// Ten of these steps make up the half second between two clones.
constexpr float kDt = 0.05f;

using PlayerMultplierTest = GateTest;

// A clone lives 5.5 s from its own release, not from the entry, so the three vanish half a second
// apart, as they came.
TEST_F(PlayerMultplierTest, PlayerGateReleasesClonesHalfASecondApartAndHidesEachAfterFiveAndAHalf) {
    ObjectPooling& pools = Pools({"PlayerMultiplier"}, 5);
    PlayerMultplier& gate = MakeGate<PlayerMultplier>(3);
    gate.GetTransform().SetEulerAngles({0, 30, 0});
    w.Step(kDt);
    Collider& player = Marker("Player");
    gate.OnTriggerEnter(player);
    std::vector<GameObject*> shown = Shown(pools, "PlayerMultiplier");
    ASSERT_EQ(shown.size(), 1u);
    GameObject& first = *shown[0];
    // The gate releases for "Player" only, so a clone that is untagged at first cannot set it off
    // from where it appears. By 0.6 s it carries the tag.
    EXPECT_EQ(first.tag, "Untagged");
    EXPECT_NEAR(first.transform.EulerAngles().y, 30, 1e-3f) << "faces the way the gate faces";

    const struct {
        float at;
        size_t shown;
    } timeline[] = {{0.1f, 1}, {0.6f, 2}, {1.1f, 3}, {5.4f, 3}, {5.6f, 2}, {6.1f, 1}, {6.6f, 0}};
    float now = 0;
    for (const auto& step : timeline) {
        w.Run(step.at - now, kDt);
        now = step.at;
        EXPECT_EQ(Shown(pools, "PlayerMultiplier").size(), step.shown) << "at " << step.at << " s";
        if (step.at == 0.6f) {
            EXPECT_EQ(first.tag, "Player");
        }
    }
}

// Both entries use the same gate, and isRotated is read when clones are placed, so it can be
// switched between them. The pool of 6 just covers both entries.
TEST_F(PlayerMultplierTest, PlayerGateSpreadsAlongXOrAlongZWhenRotated) {
    ObjectPooling& pools = Pools({"PlayerMultiplier"}, 6);
    PlayerMultplier& gate = MakeGate<PlayerMultplier>(3);
    w.Step(kDt);
    gate.OnTriggerEnter(Marker("Player"));
    w.Run(1.1f, kDt);
    for (GameObject* o : Shown(pools, "PlayerMultiplier")) ExpectOnGateLine(*o);

    gate.isRotated = true;
    gate.OnTriggerEnter(Marker("Player"));
    w.Run(1.1f, kDt);
    std::vector<GameObject*> shown = Shown(pools, "PlayerMultiplier");
    ASSERT_EQ(shown.size(), 6u);
    // Skips the first three clones, which were placed along x and are still shown after 2.2 s.
    for (size_t i = 3; i < shown.size(); ++i) {
        const Vec3 p = shown[i]->transform.Position();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_GE(p.z, 9);
        EXPECT_LE(p.z, 11);
    }
}

// A negative multiplier counts as none. It is raised to 2 before the second entry, so that only
// the tag can stop that one.
TEST_F(PlayerMultplierTest, PlayerGateIgnoresOtherTagsAndNonPositiveMultipliers) {
    ObjectPooling& pools = Pools({"PlayerMultiplier"}, 5);
    PlayerMultplier& gate = MakeGate<PlayerMultplier>(-1);
    w.Step(kDt);
    gate.OnTriggerEnter(Marker("Player"));
    gate.multiplier = 2;
    gate.OnTriggerEnter(Marker("Untagged"));
    w.Run(1, kDt);
    EXPECT_TRUE(Shown(pools, "PlayerMultiplier").empty());
}

}  // namespace
}  // namespace twinhand::testing
