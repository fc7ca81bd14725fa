// The enemy gate: each enemy entering releases the multiplier of copies of its size from the pool.
#include <gtest/gtest.h>

#include "engine/render/text_label.h"
#include "game/enemies/multiplier.h"
#include "gate_fixture.h"

namespace twinhand::testing {
namespace {

// A quarter-second wait is five of these steps.
constexpr float kDt = 0.05f;

using MultiplierTest = GateTest;

// One entry is followed from start to end: the first copy appears at once, is full size and an
// "Enemy" by 0.35 s, and the second and third follow at 0.25 and 0.5 s.
TEST_F(MultiplierTest, EnemyGateReleasesItsMultiplierOfTheEnteringSizeAQuarterSecondApart) {
    ObjectPooling& pools = Pools({"BigEnemy", "MediumEnemy", "SmallEnemy"}, 5);
    Multiplier& gate = MakeGate<Multiplier>(3);
    // Without this step the entry would come before the pools exist, so it has to precede
    // OnTriggerEnter.
    w.Step(kDt);  // pools built, gate ready
    gate.OnTriggerEnter(Entering(SelectEnemy::Medium));
    EXPECT_TRUE(gate.mediumEnemy);

    std::vector<GameObject*> shown = Shown(pools, "MediumEnemy");
    ASSERT_EQ(shown.size(), 1u);
    GameObject& first = *shown[0];
    EXPECT_EQ(first.tag, "Untagged");
    EXPECT_FALSE(first.GetComponent<CapsuleCollider>()->Enabled());
    ExpectOnGateLine(first);

    // Growth is caught halfway: at 0.15 s the scale lies strictly between 0 and the medium size's
    // 1.5, and the second copy is not due until 0.25 s.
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
    // The count stays at 3 while the flag goes, so the last wait ends the routine without another
    // release.
    w.Run(0.2f, kDt);  // 0.8 s
    EXPECT_FALSE(gate.mediumEnemy) << "cleared after the third pass's wait";
    EXPECT_EQ(Shown(pools, "MediumEnemy").size(), 3u);
    EXPECT_TRUE(Shown(pools, "BigEnemy").empty());
    EXPECT_TRUE(Shown(pools, "SmallEnemy").empty());
    for (GameObject* o : Shown(pools, "MediumEnemy")) ExpectOnGateLine(*o);
}

// The pools hold 10 because more copies come out than the two entries alone would give: each
// routine serves both sizes, 3 copies at a time, which makes 6 per pool.
TEST_F(MultiplierTest, RoutinesShareTheSizeFlags) {
    ObjectPooling& pools = Pools({"BigEnemy", "MediumEnemy", "SmallEnemy"}, 10);
    Multiplier& gate = MakeGate<Multiplier>(3);
    w.Step(kDt);
    gate.OnTriggerEnter(Entering(SelectEnemy::Big));
    w.Run(0.3f, kDt);
    // This must happen before 0.75 s, while the first routine still has bigEnemy set; a later
    // entry would find the flag cleared.
    gate.OnTriggerEnter(Entering(SelectEnemy::Small));
    w.Run(2.5f, kDt);
    EXPECT_EQ(Shown(pools, "BigEnemy").size(), 6u) << "the second routine finds bigEnemy still set";
    EXPECT_EQ(Shown(pools, "SmallEnemy").size(), 6u) << "the first routine finds smallEnemy set";
    EXPECT_FALSE(gate.bigEnemy);
    EXPECT_FALSE(gate.smallEnemy);
}

// Same-size entries overlap without loss, although both use the one bigEnemy flag.
TEST_F(MultiplierTest, TwoBigEnemiesReleaseThreeEach) {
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

// The same collider is used twice, so only the tag and the multiplier differ between the two
// entries.
TEST_F(MultiplierTest, EnemyGateIgnoresOtherTagsAndAZeroMultiplierReleasesNothing) {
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

// No call to OnTriggerEnter here: the enemy walks into the box and the physics step reports the
// contact. A count of exactly 2 also shows that the copies, which appear inside the box, set off
// no further release in this time.
TEST_F(MultiplierTest, EnemyGateThroughPhysicsReleasesOnContact) {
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

// DisplayCount and multiplier differ on purpose, so the text tells which of the two the label
// uses.
TEST_F(MultiplierTest, LabelShowsTheDisplayCountWhenTheGateWakes) {
    GameObject& label = w->CreateObject("Label");
    TextLabel& text = label.AddComponent<TextLabel>();
    GameObject& o = w->CreateObject("Gate");
    o.SetActive(false);  // fields set before it wakes, as content does
    Multiplier& gate = o.AddComponent<Multiplier>();
    gate.text = &text;
    gate.DisplayCount = 7;
    gate.multiplier = 2;
    o.SetActive(true);
    EXPECT_EQ(text.text, "x7");
}

}  // namespace
}  // namespace twinhand::testing
