/*
 * Checks an enemy's life from walking to death against a simulated clock. Tests build an enemy
 * through the fixture, switch the shared level's flags, call TakeDamage or OnTriggerEnter
 * directly, and then step the world so that movement, tweens and delayed actions can run. A death
 * switches the enemy off at once but leaves effects behind as children of the game object, decal
 * first and burst second, and the tests find them by that order. Several time checks count from
 * the moment of the hit, so they depend on no step being taken before it.
 */
#include "game/enemies/obstacles_damage.h"

#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "engine/core/require.h"

namespace twinhand::testing {
namespace {

// Used where one frame must pass, or where a fade needs finer steps than 0.1 s.
constexpr float kFrame = 1.0f / 60.0f;

// A named fixture of its own, so that the parameterised HitsToKill can build on it.
class ObstaclesDamageTest : public EnemiesTest {};

TEST_F(ObstaclesDamageTest, WalksAlongItsFacingOnlyWhileTheLevelRunsAndItWantsTo) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.GetTransform().SetEulerAngles({0, 90, 0});
    enemy.moveSpeed = 3;
    // The level is held back first while the enemy already wants to move; later wantToMove is
    // cleared with the level running. Each condition is thus shown to stop the walk alone.
    level->levelStarted = false;
    enemy.wantToMove = true;
    w.Step(0.1f, 5);
    EXPECT_NEAR(glm::length(enemy.GetTransform().Position()), 0, 1e-6f);
    EXPECT_FALSE(enemy.anim->GetBool("Running"));

    level->levelStarted = true;
    w.Step(0.1f, 10);
    EXPECT_NEAR(enemy.GetTransform().Position().x, 3, 1e-4f) << "facing +x after a turn of +90";
    EXPECT_NEAR(enemy.GetTransform().Position().z, 0, 1e-4f);
    EXPECT_TRUE(enemy.anim->GetBool("Running"));

    enemy.wantToMove = false;
    w.Step(0.1f, 5);
    EXPECT_NEAR(enemy.GetTransform().Position().x, 3, 1e-4f);
}

// The poses are the enemy's view of the result: a completed level is its "Defeat", a failed one
// its "Dance". The position is compared exactly, since no walking at all may happen after
// levelStarted is cleared.
TEST_F(ObstaclesDamageTest, LevelEndStopsTheWalkAndSetsItsPose) {
    ObstaclesDamage& won = MakeEnemy("Won");
    ObstaclesDamage& lost = MakeEnemy("Lost");
    for (ObstaclesDamage* e : {&won, &lost}) {
        e->moveSpeed = 2;
        e->wantToMove = true;
    }
    w.Step(0.5f);
    const Vec3 stoppedAt = won.GetTransform().Position();

    level->levelStarted = false;
    level->levelCompleted = true;
    w.Step(0.1f);
    w.Step(0.5f);
    EXPECT_EQ(won.GetTransform().Position(), stoppedAt);
    EXPECT_TRUE(won.anim->GetBool("Defeat"));
    EXPECT_TRUE(won.anim->GetBool("Running")) << "nothing sets Running back";
    EXPECT_FALSE(won.anim->GetBool("Dance"));

    // Both enemies saw the completed level first, so this also shows that the flags are read again
    // after an end pose has been set.
    level->levelCompleted = false;
    level->levelFailed = true;
    w.Step(kFrame);
    EXPECT_TRUE(lost.anim->GetBool("Dance"));
}

// Hits needed to bring health to 1 or below, in single precision.
struct KillCase {
    float health;
    float damage;
    int hits;
};

class HitsToKill : public ObstaclesDamageTest, public ::testing::WithParamInterface<KillCase> {};

// Death is seen as the object going inactive. The limit of 100 hits ends the loop if the enemy
// never dies, and the count then fails the check.
TEST_P(HitsToKill, DiesOnTheHitThatLeavesOneOrLess) {
    const KillCase c = GetParam();
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.health = c.health;
    int hits = 0;
    while (enemy.Object().ActiveSelf() && hits < 100) {
        enemy.TakeDamage(c.damage);
        ++hits;
    }
    EXPECT_EQ(hits, c.hits);
}

// For 2 and 0.3 the health runs 1.7, 1.4, 1.1, 0.8, so the fourth hit kills. Rounding decides the
// 0.1 rows: from 2, ten hits end at or below 1, but from 3, twenty hits leave slightly more than 1
// and a 21st is needed. Changing the type or the order of the subtraction could shift these
// counts.
INSTANTIATE_TEST_SUITE_P(PlayerAndPlainBullets, HitsToKill,
                         ::testing::Values(KillCase{2, 0.3f, 4}, KillCase{1.5f, 0.3f, 2}, KillCase{1, 0.3f, 1},
                                           KillCase{2, 0.1f, 10}, KillCase{3, 0.1f, 21},
                                           KillCase{1.5f, 0.5f, 1}));  // exactly 1 kills

TEST_F(ObstaclesDamageTest, HealthIsTheScaleUnlessContentSetsIt) {
    // Builds a one-node template of scale 2 with the given fields and makes a copy from it. The
    // blueprint is kept in the fixture's templates because TemplateRef only points to it.
    const auto copy = [&](Json fields) {
        Blueprint& b = templates.emplace_back();
        b.file = "enemy.json";
        BlueprintNode node;
        node.name = "Enemy";
        node.scale = {2, 2, 2};
        node.components.push_back({w.types.Find("ObstaclesDamage"), std::move(fields), "Enemy", ""});
        b.roots.push_back(std::move(node));
        b.Complete();
        return Require(w->Instantiate(TemplateRef{&b}), "copy").GetComponent<ObstaclesDamage>();
    };
    EXPECT_FLOAT_EQ(copy(Json::object())->health, 2) << "an enemy of scale 2 has health 2";
    // An authored value wins over the scale of 2.
    EXPECT_FLOAT_EQ(copy(Json{{"health", 3.5}})->health, 3.5f);
    EXPECT_FLOAT_EQ(MakeEnemy("Small", 1.5f).health, 1.5f);
}

// One hit takes health from 1.2 to 0.9 and kills. The body's changes are checked at once, then the
// effects on their timeline: the decal grows within 0.6 s, the burst goes at 2 s, and the decal
// fades from 5 s to about 5.5 s and is destroyed.
TEST_F(ObstaclesDamageTest, DeathSwitchesTheEnemyOffAndLeavesTwoEffects) {
    ObstaclesDamage& enemy = MakeEnemy("Enemy", 1.4f);
    enemy.GetTransform().SetPosition({1, 0, 5});
    enemy.deadFx = {Effect("Decal", true, {0, 45, 0})};
    enemy.wantDeadAnim = true;
    enemy.wantToMove = true;
    enemy.sizeDecreaseMultiplier = 0.1f;
    enemy.health = 1.2f;
    enemy.TakeDamage(0.3f);

    GameObject& body = enemy.Object();
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_FALSE(enemy.Enabled());
    EXPECT_FALSE(enemy.wantToMove);
    EXPECT_FALSE(body.GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(enemy.anim->GetBool("Dead"));
    // The index is drawn at random, so only its range of 0 to 3 can be checked.
    const int deadIndex = enemy.anim->GetInteger("DeadIndex");
    EXPECT_GE(deadIndex, 0);
    EXPECT_LE(deadIndex, 3);

    ASSERT_EQ(EffectCount(), 2);
    GameObject& decal = game->GetTransform().Child(0).Object();
    GameObject& burst = game->GetTransform().Child(1).Object();
    EXPECT_EQ(decal.name, "Decal");
    EXPECT_EQ(burst.name, "Burst");
    for (GameObject* fx : {&decal, &burst}) {
        // Effects stand at the enemy's position raised by 0.6.
        EXPECT_NEAR(fx->transform.Position().x, 1, 1e-5f);
        EXPECT_NEAR(fx->transform.Position().y, 0.6f, 1e-5f);
        EXPECT_NEAR(fx->transform.Position().z, 5, 1e-5f);
    }
    EXPECT_NEAR(decal.transform.EulerAngles().y, 45, 1e-3f) << "the decal keeps its template's rotation";
    EXPECT_NEAR(burst.transform.EulerAngles().y, 0, 1e-3f);

    w.Step(0.1f);
    EXPECT_GT(decal.transform.LocalScale().x, 0.0f);
    EXPECT_LT(decal.transform.LocalScale().x, 1.0f) << "the decal pops up from nothing";
    w.Step(0.5f);
    EXPECT_FLOAT_EQ(decal.transform.LocalScale().x, 1);
    // The inactive body's tweens still run: back to scale 1, tinted grey.
    EXPECT_FLOAT_EQ(body.transform.LocalScale().x, 1);
    EXPECT_EQ(body.GetComponentInChildren<MeshRenderer>(true)->color, (Color{0.5f, 0.5f, 0.5f, 1}));

    // Weak handles turn false once the object is destroyed; the plain references above must not be
    // used after that.
    Weak<GameObject> decalHandle = &decal, burstHandle = &burst;
    w.Run(1.5f, 0.1f);  // 2.1 s
    EXPECT_FALSE(burstHandle) << "the burst lives 2 s";
    ASSERT_TRUE(decalHandle);
    SpriteRenderer& sprite = *decal.GetComponentInChildren<SpriteRenderer>();
    w.Run(3.1f, 0.1f);  // 5.2 s
    EXPECT_GT(sprite.color.a, 0.0f);
    EXPECT_LT(sprite.color.a, 1.0f) << "the fade starts 5 s after death";
    w.Run(0.5f, 0.1f);  // 5.7 s
    EXPECT_FALSE(decalHandle) << "destroyed when its fade ends";
    EXPECT_EQ(Warnings(), 0);
}

// With no sprite there is nothing to fade, yet the decal must still be removed at the same time
// and without a warning.
TEST_F(ObstaclesDamageTest, EffectsWithoutASpriteAreClearedOnTheSameTimeline) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.deadFx = {Effect("PlainDecal", false)};
    enemy.TakeDamage(0.3f);
    ASSERT_EQ(EffectCount(), 2);
    Weak<GameObject> decal = &game->GetTransform().Child(0).Object();
    Weak<GameObject> burst = &game->GetTransform().Child(1).Object();
    w.Run(2.1f, 0.1f);
    EXPECT_FALSE(burst) << "the burst lives 2 s";
    w.Run(3.1f, 0.1f);  // 5.2 s
    ASSERT_TRUE(decal);
    w.Run(0.5f, 0.1f);  // 5.7 s
    EXPECT_FALSE(decal) << "gone when the fade would have ended";
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ObstaclesDamageTest, ADecalsMeshesFadeOutOverItsLastHalfSecond) {
    // A splat of see-through meshes, one on the root and one on a child, as the shipped splats are.
    Blueprint& splat = templates.emplace_back();
    splat.file = "Splat.json";
    const Json red{{"color", {0.55, 0.08, 0.1, 0.75}}};
    BlueprintNode root, drop;
    root.name = "Splat";
    drop.name = "Drop";
    root.components.push_back({w.types.Find("MeshRenderer"), red, "MeshRenderer", ""});
    drop.components.push_back({w.types.Find("MeshRenderer"), red, "MeshRenderer", ""});
    root.children.push_back(std::move(drop));
    splat.roots.push_back(std::move(root));
    splat.Complete();
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.deadFx = {TemplateRef{&splat}};
    enemy.TakeDamage(0.3f);
    ASSERT_EQ(EffectCount(), 2);
    GameObject& decal = game->GetTransform().Child(0).Object();
    const MeshRenderer* meshes[] = {decal.GetComponent<MeshRenderer>(),
                                    decal.transform.Child(0).Object().GetComponent<MeshRenderer>()};
    Weak<GameObject> handle = &decal;

    // The clock was at 0 when the enemy died, so world time equals time since death. This stops
    // just before the fade.
    w.Run(4.95f, kFrame);
    for (const MeshRenderer* m : meshes) EXPECT_FLOAT_EQ(m->color.a, 0.75f) << "in full until 5 s after death";
    float before[] = {0.75f, 0.75f};
    for (const float at : {5.1f, 5.25f, 5.4f}) {
        // The span is taken from the world's clock and not from the previous row, so overshoot
        // from whole frames does not add up.
        w.Run(at - static_cast<float>(w->time.time), kFrame);
        ASSERT_TRUE(handle);
        // Root and child are compared separately, so a fade that reached only the root's mesh
        // would fail.
        for (int i = 0; i < 2; ++i) {
            EXPECT_LT(meshes[i]->color.a, before[i]) << "fading at " << at << " s";
            before[i] = meshes[i]->color.a;
        }
    }
    // A straight fade from 0.75 would still be near 0.15 at 5.4 s. The bound of 0.1 therefore
    // expects a curve that falls faster at first.
    for (const float a : before) EXPECT_LT(a, 0.1f) << "nearly gone shortly before it is destroyed";
    w.Run(0.2f, kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(ObstaclesDamageTest, WithoutDeathAnimationTheDeadParametersStayUnset) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.TakeDamage(0.3f);
    EXPECT_FALSE(enemy.Object().ActiveSelf());
    EXPECT_FALSE(enemy.anim->GetBool("Dead"));
}

// Being dead does not block a hit: health is already at or below 1, so the second hit runs the
// whole death again and adds another decal and burst.
TEST_F(ObstaclesDamageTest, AHitOnADeadEnemyDiesAgainWithNewEffects) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.TakeDamage(0.3f);
    EXPECT_EQ(EffectCount(), 2);
    enemy.TakeDamage(0.3f);  // as a bullet does on an enemy the pool handed out again
    EXPECT_EQ(EffectCount(), 4);
    EXPECT_FALSE(enemy.Enabled());
}

// With a single entry the draw has one possible result, and with an empty list the decal is
// skipped while the burst still comes. No time passes between the two deaths, so the first pair
// still holds children 0 and 1 and the new burst is child 2.
TEST_F(ObstaclesDamageTest, DecalIsDrawnFromTheEntriesPresent) {
    ObstaclesDamage& one = MakeEnemy("One");
    one.deadFx = {Effect("OnlyDecal")};
    one.TakeDamage(0.3f);
    ASSERT_EQ(EffectCount(), 2);
    EXPECT_EQ(game->GetTransform().Child(0).Object().name, "OnlyDecal");

    ObstaclesDamage& none = MakeEnemy("None");
    none.deadFx.clear();
    none.TakeDamage(0.3f);
    ASSERT_EQ(EffectCount(), 3) << "no decal, only the burst";
    EXPECT_EQ(game->GetTransform().Child(2).Object().name, "Burst");
    EXPECT_FALSE(none.Object().ActiveSelf());
    EXPECT_EQ(Warnings(), 0);
}

// The draw is random, so it is repeated for 30 enemies. If a fourth entry were equally likely, all
// 30 would miss it only about once in 5600 runs.
TEST_F(ObstaclesDamageTest, DecalsComeOnlyFromTheFirstThreeEntries) {
    for (int i = 0; i < 30; ++i) {
        std::string name = "E";
        name += std::to_string(i);
        ObstaclesDamage& enemy = MakeEnemy(name);
        enemy.TakeDamage(0.3f);
    }
    // Each death adds a decal and then a burst, so the even children are the decals.
    for (int i = 0; i < EffectCount(); i += 2) EXPECT_NE(game->GetTransform().Child(i).Object().name, "Decal3");
}

// The third argument leaves out the mesh, so the grey tint has nothing to act on and must be
// skipped without a warning.
TEST_F(ObstaclesDamageTest, AnEnemyWithoutAMeshRendererDiesUntinted) {
    ObstaclesDamage& enemy = MakeEnemy("Bare", 1, false);
    enemy.TakeDamage(0.3f);
    EXPECT_FALSE(enemy.Object().ActiveSelf());
    EXPECT_EQ(EffectCount(), 2);
    EXPECT_EQ(Warnings(), 0);
}

// The first hit aims at 2 - 0.2 = 1.8. If the scale is 1.9 when the second lands, that one aims at
// 1.7 and not at 1.6. Both shrinks overlap for a while, and the later one decides the final scale.
TEST_F(ObstaclesDamageTest, EachShrinkAimsFromTheScaleAtItsHit) {
    ObstaclesDamage& enemy = MakeEnemy("Enemy", 2);
    // High enough that neither hit kills, as death would change the scale too.
    enemy.health = 100;
    enemy.sizeDecreaseMultiplier = 0.2f;
    enemy.TakeDamage(0.3f);
    w.Step(0.1f);
    const float atSecondHit = enemy.GetTransform().LocalScale().x;
    EXPECT_LT(atSecondHit, 2.0f);
    EXPECT_GT(atSecondHit, 1.8f);
    enemy.TakeDamage(0.3f);
    w.Step(0.1f, 5);
    EXPECT_NEAR(enemy.GetTransform().LocalScale().x, atSecondHit - 0.2f, 1e-5f) << "the later shrink ends last";
    EXPECT_NEAR(enemy.GetTransform().LocalScale().z, atSecondHit - 0.2f, 1e-5f);
    EXPECT_GT(enemy.GetTransform().LocalScale().x, 1.6f + 1e-3f) << "less small than two full steps";
}

// Speed is not held at zero: 1 - 0.6 - 0.6 = -0.2.
TEST_F(ObstaclesDamageTest, HitsSlowTheEnemyPastZeroUntilASlowZoneRestoresIt) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.health = 100;
    enemy.moveSpeed = 1;
    enemy.decreaseSpeed = true;
    enemy.decreaseMoveSpeed = 0.6f;
    enemy.wantToMove = true;
    // The speed to restore is stored in Start, so this frame has to come before the first hit;
    // otherwise the lowered speed would be kept as the default.
    w.Step(kFrame);  // Start: defaultSpeed = 1
    enemy.TakeDamage(0.1f);
    enemy.TakeDamage(0.1f);
    EXPECT_NEAR(enemy.moveSpeed, -0.2f, 1e-6f);
    const float z = enemy.GetTransform().Position().z;
    w.Step(0.1f, 5);
    EXPECT_LT(enemy.GetTransform().Position().z, z) << "a negative speed walks backwards";

    // The zone sets the speed to 10 whatever it was, and 3 s later the stored default of 1
    // returns.
    enemy.OnTriggerEnter(Marker("SlowDown"));
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 10);
    w.Run(3.05f, 0.05f);
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 1) << "back to the authored speed, hits undone";
}

// Contacts at 0 and 1 s restore at 3 and 4 s. The second contact does not extend the first, so the
// speed is back to 4 at 3.1 s. The hit then lowers it to 3, which makes the second restore
// visible.
TEST_F(ObstaclesDamageTest, EachSlowZoneRestoresThreeSecondsAfterItsOwnContact) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.health = 100;
    enemy.moveSpeed = 4;
    enemy.decreaseSpeed = true;
    enemy.decreaseMoveSpeed = 1;
    w.Step(kFrame);
    Collider& zone = Marker("SlowDown");
    enemy.OnTriggerEnter(zone);
    w.Run(1, 0.05f);
    enemy.OnTriggerEnter(zone);
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 10);
    w.Run(2.1f, 0.05f);  // 3.1 s after the first contact
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 4);
    enemy.TakeDamage(0.1f);
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 3);
    w.Run(1, 0.05f);  // 3.1 s after the second
    EXPECT_FLOAT_EQ(enemy.moveSpeed, 4);
}

// The heading is a target and not an added turn: from 30 degrees the first marker ends at 90, not
// 120.
TEST_F(ObstaclesDamageTest, TurnMarkersTurnToAbsoluteHeadingsInOneSecond) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.GetTransform().SetEulerAngles({0, 30, 0});
    enemy.OnTriggerEnter(Marker("RotateEnemy"));
    w.Step(0.5f);
    const float midway = enemy.GetTransform().EulerAngles().y;
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 90);
    w.Step(0.55f);
    EXPECT_NEAR(enemy.GetTransform().EulerAngles().y, 90, 1e-2f);

    enemy.OnTriggerEnter(Marker("RotateEnemyBack"));
    w.Step(0.5f, 3);
    // The direction is compared because a yaw of zero may also read as nearly 360.
    EXPECT_NEAR(glm::dot(enemy.GetTransform().Forward(), kForward), 1, 1e-5f);
    enemy.OnTriggerEnter(Marker("SomethingElse"));
    // The earlier turns have ended after 1.5 s, so a count of 0 shows that the unknown tag started
    // none.
    EXPECT_EQ(w.tweens->ActiveCount(), 0);
}

// At 5 units a second the enemy reaches the marker at z = 3 within 0.6 s, which leaves at least
// 0.4 s of turning before the check.
TEST_F(ObstaclesDamageTest, TurnMarkerReachesTheEnemyThroughPhysics) {
    ObstaclesDamage& enemy = MakeEnemy();
    enemy.Object().AddComponent<Rigidbody>().isKinematic = true;
    enemy.moveSpeed = 5;
    enemy.wantToMove = true;
    Collider& marker = Marker("RotateEnemy");
    marker.GetTransform().SetPosition({0, 0, 3});
    w.Run(1, 0.02f);
    EXPECT_GT(enemy.GetTransform().EulerAngles().y, 1) << "the marker started the turn on contact";
}

}  // namespace
}  // namespace twinhand::testing
