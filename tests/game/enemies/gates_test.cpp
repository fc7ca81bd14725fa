/*
 * Sends colliders into the enemy gate and the player gate, advances a simulated clock and counts
 * the pool objects that are shown. GateTest builds the gate and the entering enemies. A typical
 * test fills the pools, takes one step so that pools and gate are ready, calls OnTriggerEnter
 * itself and then runs time in small steps between checks. Releases are spread over time, so the
 * checks sit a little away from each release moment. One test lets physics make the contact, and
 * another only wakes a gate to read its label.
 */
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "engine/render/text_label.h"
#include "game/enemies/multiplier.h"
#include "game/enemies/player_multplier.h"

namespace twinhand::testing {
namespace {

// Several steps fit into each 0.25 s wait, so a check 0.1 s after a release is clear of step
// rounding.
constexpr float kDt = 0.05f;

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
    // Sets the size after the enemy is made, because the gate picks its pool by selectType. The
    // returned collider is what OnTriggerEnter expects, and the enemy itself is not one of the
    // pool's objects.
    Collider& Entering(SelectEnemy size) {
        ObstaclesDamage& enemy = MakeEnemy();
        enemy.selectType = size;
        return *enemy.Object().GetComponent<CapsuleCollider>();
    }
    // The x bounds are half the box's width of 4 on each side of the gate's centre. Only x may
    // vary; y and z must equal the gate's own.
    void ExpectOnGateLine(const GameObject& o) {
        const Vec3 p = o.transform.Position();
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, 2);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_FLOAT_EQ(p.z, 10);
    }
};

// Releases fall at 0, 0.25 and 0.5 s. The flag stays set through the wait after the third one and
// is cleared at 0.75 s, which is why it is still set at 0.6 s and gone at 0.8 s.
TEST_F(GateTest, EnemyGateReleasesItsMultiplierOfTheEnteringSizeAQuarterSecondApart) {
    ObjectPooling& pools = Pools({"BigEnemy", "MediumEnemy", "SmallEnemy"}, 5);
    Multiplier& gate = MakeGate<Multiplier>(3);
    w.Step(kDt);  // pools built, gate ready
    gate.OnTriggerEnter(Entering(SelectEnemy::Medium));
    EXPECT_TRUE(gate.mediumEnemy);

    // The first copy is out before any time passes, so the release starts inside OnTriggerEnter.
    std::vector<GameObject*> shown = Shown(pools, "MediumEnemy");
    ASSERT_EQ(shown.size(), 1u);
    GameObject& first = *shown[0];
    // The gate answers only enemies by tag, so a copy that is untagged and has its collider off
    // cannot set it off while it grows on the gate's line.
    EXPECT_EQ(first.tag, "Untagged");
    EXPECT_FALSE(first.GetComponent<CapsuleCollider>()->Enabled());
    ExpectOnGateLine(first);

    w.Run(0.15f, kDt);
    EXPECT_GT(first.transform.LocalScale().x, 0.0f);
    EXPECT_LT(first.transform.LocalScale().x, 1.5f) << "grows from nothing";
    EXPECT_EQ(Shown(pools, "MediumEnemy").size(), 1u);

    w.Run(0.2f, kDt);  // 0.35 s
    EXPECT_EQ(first.tag, "Enemy");
    EXPECT_FLOAT_EQ(first.transform.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(first.transform.LocalScale().y, 1.5f);
    EXPECT_TRUE(first.GetComponent<CapsuleCollider>()->Enabled()) << "collider back on once grown";
    EXPECT_EQ(Shown(pools, "MediumEnemy").size(), 2u);

    w.Run(0.25f, kDt);  // 0.6 s
    EXPECT_EQ(Shown(pools, "MediumEnemy").size(), 3u);
    EXPECT_TRUE(gate.mediumEnemy);
    w.Run(0.2f, kDt);  // 0.8 s
    EXPECT_FALSE(gate.mediumEnemy) << "cleared after the third pass's wait";
    EXPECT_EQ(Shown(pools, "MediumEnemy").size(), 3u);
    EXPECT_TRUE(Shown(pools, "BigEnemy").empty());
    EXPECT_TRUE(Shown(pools, "SmallEnemy").empty());
    for (GameObject* o : Shown(pools, "MediumEnemy")) ExpectOnGateLine(*o);
}

// The flags belong to the gate and not to one entry. The small enemy comes at 0.3 s, before the
// first routine is done at 0.75 s, so each routine sees both flags and releases 3 of both sizes: 6
// big and 6 small in place of 3 and 3.
TEST_F(GateTest, RoutinesShareTheSizeFlags) {
    ObjectPooling& pools = Pools({"BigEnemy", "MediumEnemy", "SmallEnemy"}, 10);
    Multiplier& gate = MakeGate<Multiplier>(3);
    w.Step(kDt);
    gate.OnTriggerEnter(Entering(SelectEnemy::Big));
    w.Run(0.3f, kDt);
    gate.OnTriggerEnter(Entering(SelectEnemy::Small));
    w.Run(2.5f, kDt);
    EXPECT_EQ(Shown(pools, "BigEnemy").size(), 6u) << "the second routine finds bigEnemy still set";
    EXPECT_EQ(Shown(pools, "SmallEnemy").size(), 6u) << "the first routine finds smallEnemy set";
    EXPECT_FALSE(gate.bigEnemy);
    EXPECT_FALSE(gate.smallEnemy);
}

// The second entry comes while the first is still releasing, and neither cancels the other: 3 + 3
// = 6. After 2 s even the last copy has grown to the big size's scale of 2.
TEST_F(GateTest, TwoBigEnemiesReleaseThreeEach) {
    ObjectPooling& pools = Pools({"BigEnemy"}, 10);
    Multiplier& gate = MakeGate<Multiplier>(3);
    w.Step(kDt);
    gate.OnTriggerEnter(Entering(SelectEnemy::Big));
    w.Run(0.3f, kDt);
    gate.OnTriggerEnter(Entering(SelectEnemy::Big));
    w.Run(2, kDt);
    const std::vector<GameObject*> big = Shown(pools, "BigEnemy");
    EXPECT_EQ(big.size(), 6u);
    for (GameObject* o : big) EXPECT_FLOAT_EQ(o->transform.LocalScale().x, 2);
}

// With a multiplier of 0 the flag is set and cleared within the call, with no wait. The multiplier
// is then raised to 3, so that the second entry can only be turned away by its tag.
TEST_F(GateTest, EnemyGateIgnoresOtherTagsAndAZeroMultiplierReleasesNothing) {
    ObjectPooling& pools = Pools({"SmallEnemy"}, 5);
    Multiplier& gate = MakeGate<Multiplier>(0);
    w.Step(kDt);
    Collider& small = Entering(SelectEnemy::Small);
    gate.OnTriggerEnter(small);
    EXPECT_FALSE(gate.smallEnemy) << "cleared at once";
    small.Object().tag = "Untagged";
    gate.multiplier = 3;
    gate.OnTriggerEnter(small);
    w.Run(1, kDt);
    EXPECT_TRUE(Shown(pools, "SmallEnemy").empty());
}

// The enemy walks from z = 0 at 10 units a second and meets the box, whose near face is at z = 9,
// within 0.9 s. That leaves time for the second release 0.25 s later.
TEST_F(GateTest, EnemyGateThroughPhysicsReleasesOnContact) {
    ObjectPooling& pools = Pools({"SmallEnemy"}, 5);
    MakeGate<Multiplier>(2);
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.selectType = SelectEnemy::Small;
    enemy.Object().AddComponent<Rigidbody>().isKinematic = true;
    enemy.moveSpeed = 10;
    enemy.wantToMove = true;
    w.Run(1.5f, 0.02f);
    EXPECT_EQ(Shown(pools, "SmallEnemy").size(), 2u);
}

TEST_F(GateTest, LabelShowsTheDisplayCountWhenTheGateWakes) {
    GameObject& label = w->CreateObject("Label");
    TextLabel& text = label.AddComponent<TextLabel>();
    GameObject& o = w->CreateObject("Gate");
    // An inactive object holds back the component's waking until SetActive(true), so the label is
    // written from the fields set in between. It shows DisplayCount, 7, and not the multiplier, 2.
    o.SetActive(false);  // fields set before it wakes, as content does
    Multiplier& gate = o.AddComponent<Multiplier>();
    gate.text = &text;
    gate.DisplayCount = 7;
    gate.multiplier = 2;
    o.SetActive(true);
    EXPECT_EQ(text.text, "x7");
}

// Clones appear at 0, 0.5 and 1 s and each is hidden 5.5 s after its own release, at 5.5, 6 and
// 6.5 s. The timeline looks 0.1 s after each of these.
TEST_F(GateTest, PlayerGateReleasesClonesHalfASecondApartAndHidesEachAfterFiveAndAHalf) {
    ObjectPooling& pools = Pools({"PlayerMultiplier"}, 5);
    PlayerMultplier& gate = MakeGate<PlayerMultplier>(3);
    gate.GetTransform().SetEulerAngles({0, 30, 0});
    w.Step(kDt);
    Collider& player = Marker("Player");
    gate.OnTriggerEnter(player);
    std::vector<GameObject*> shown = Shown(pools, "PlayerMultiplier");
    ASSERT_EQ(shown.size(), 1u);
    GameObject& first = *shown[0];
    EXPECT_EQ(first.tag, "Untagged");
    EXPECT_NEAR(first.transform.EulerAngles().y, 30, 1e-3f) << "faces the way the gate faces";

    const struct {
        float at;
        size_t shown;
    } timeline[] = {{0.1f, 1}, {0.6f, 2}, {1.1f, 3}, {5.4f, 3}, {5.6f, 2}, {6.1f, 1}, {6.6f, 0}};
    float now = 0;
    for (const auto& step : timeline) {
        // Run takes a duration, so the time already run is subtracted from the row's absolute
        // time.
        w.Run(step.at - now, kDt);
        now = step.at;
        EXPECT_EQ(Shown(pools, "PlayerMultiplier").size(), step.shown) << "at " << step.at << " s";
        if (step.at == 0.6f) {
            EXPECT_EQ(first.tag, "Player");
        }
    }
}

// The first three clones are still shown when the second entry comes, so the new ones are expected
// at indices 3 to 5. When rotated, x stays at the gate's centre and z varies by half the box's
// depth of 2: 9 to 11.
TEST_F(GateTest, PlayerGateSpreadsAlongXOrAlongZWhenRotated) {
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
    for (size_t i = 3; i < shown.size(); ++i) {
        const Vec3 p = shown[i]->transform.Position();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_GE(p.z, 9);
        EXPECT_LE(p.z, 11);
    }
}

// Each entry has one reason to fail: the first has the right tag but a multiplier of -1, the
// second a multiplier of 2 but the wrong tag.
TEST_F(GateTest, PlayerGateIgnoresOtherTagsAndNonPositiveMultipliers) {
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
