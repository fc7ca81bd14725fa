/*
 * Checks a pooled player bullet from its first activation through wall bounces, enemy hits, death
 * effects and homing. Most tests hand a made-up contact straight to the bullet or to its child
 * sphere, so the result doesn't depend on where physics would have found it; one test runs the
 * whole chain under physics. The sphere passes wall contacts on to the bullet, which mirrors its
 * velocity, while trigger contacts end in effects placed under the game manager. Start runs in the
 * first frame after creation, so a test that needs its results steps once first.
 */
#include "game/shooting/player_bullet.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/obstacles_damage.h"
#include "game/flow/game_manager.h"
#include "game/shooting/sphere_collision.h"
#include "shooting_fixture.h"

namespace twinhand {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PlayerBulletTest : public testing::ShootingTest {
protected:
    PlayerBulletTest() {
        RunningLevel();
        manager = &w.Spawn<GameManager>("GameManager");
        // Far from the bullets, so an effect placed relative to the manager instead of at the
        // bullet would show up in the position checks.
        manager->GetTransform().SetPosition({0, 0, 100});
    }

    // A bullet made in code: a body, a trigger sphere and the component (its Start runs next frame).
    PlayerBullet& MakeBullet(Vec3 position = Vec3(0)) {
        GameObject& o = w->CreateObject("PlayerBullet");
        o.transform.SetPosition(position);
        // A second call repoints body, so the tests that check it make a single bullet.
        body = &o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>().isTrigger = true;
        PlayerBullet& b = o.AddComponent<PlayerBullet>();
        return b;
    }
    // Death effect templates: bursts carry their sprite on a child.
    TemplateRef Burst(const char* name) {
        BlueprintNode root = Node(name);
        root.children.push_back(Node("Sprite", {{"SpriteRenderer"}}));
        return Template(std::move(root));
    }
    void GiveEffects(PlayerBullet& b) {
        // The fourth entry lies beyond the three that may be drawn; its name lets a test notice if
        // it ever appears.
        b.deadFx = {Burst("Burst0"), Burst("Burst1"), Burst("Burst2"), Burst("NeverUsed")};
        b.deadFx2 = Template(Node("Second"));
    }
    // The effects under the game manager, by template name.
    [[nodiscard]] int EffectsNamed(std::string_view name) const {
        int n = 0;
        for (const Transform* child : manager->GetTransform().Children())
            n += child->Object().name == name && !child->Object().IsDestroying();
        return n;
    }
    [[nodiscard]] int Bursts() const {
        return EffectsNamed("Burst0") + EffectsNamed("Burst1") + EffectsNamed("Burst2") + EffectsNamed("NeverUsed");
    }
    GameObject& Tagged(const char* name, const char* tag) {
        GameObject& o = w->CreateObject(name);
        o.tag = tag;
        o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    // Fills in a single contact with just its normal, which points from the wall towards the
    // bullet: (-1, 0, 0) for a wall on the bullet's +x side.
    static Collision WallContact(GameObject& wall, Vec3 normal) {
        Collision c;
        c.gameObject = &wall;
        c.collider = wall.GetComponent<Collider>();
        c.contacts[0].normal = normal;
        c.contactCount = 1;
        return c;
    }

    GameManager* manager = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PlayerBulletTest, TheFirstActivationLiftsTheBulletAndSetsItsVelocityButAReuseDoesNot) {
    BlueprintNode shell = Node("PlayerBullet", {{"Rigidbody"}, {"PlayerBullet", {{"moveSpeed", 4}}}});
    ObjectPooling& pooler = Pooler({{"PlayerBullet", Template(std::move(shell)), 1}});
    w.Step(0.02f);

    GameObject& bullet = *pooler.SpawnFromPool("PlayerBullet", {1, 5, 2});
    // Turned after the spawn but before the frame in which Start reads the facing: a yaw of 90
    // sends the speed of 4 along +x.
    bullet.transform.SetEulerAngles({0, 90, 0});
    w.Step(0.02f);
    ExpectNear(bullet.transform.Position(), {1, 0.73f, 2});
    Rigidbody& rb = *bullet.GetComponent<Rigidbody>();
    ExpectNear(rb.velocity, {4, 0, 0});

    bullet.SetActive(false);
    // A marker velocity: if Start ran again on reuse, the yaw of 180 would replace it with (0, 0,
    // -4) and the height would go back to 0.73.
    rb.velocity = {0, 0, 1};
    ASSERT_EQ(pooler.SpawnFromPool("PlayerBullet", {0, 5, 0}), &bullet);
    bullet.transform.SetEulerAngles({0, 180, 0});
    w.Step(0.02f);
    EXPECT_EQ(rb.velocity, Vec3(0, 0, 1));
    EXPECT_NEAR(bullet.transform.Position().y, 5, 1e-5f);
}

struct BounceCase {
    Vec3 velocity, normal, leaves;
};
class PlayerBulletBounceTest : public PlayerBulletTest, public ::testing::WithParamInterface<BounceCase> {};

// The bullet leaves mirrored on the wall with the velocity of its last physics step, whatever
// its body says at the moment of the contact.
TEST_P(PlayerBulletBounceTest, AWallContactMirrorsTheLastStepsVelocity) {
    PlayerBullet& bullet = MakeBullet();
    w.Step(0.02f);  // Start
    // Set after Start, which would otherwise overwrite it with the bullet's own launch velocity.
    body->velocity = GetParam().velocity;
    w.Step(0.02f);  // one physics step records it
    // A decoy: mirroring the body's present velocity would give (-9, 9, 9) for the first wall.
    body->velocity = {9, 9, 9};
    bullet.Collision_Fake(WallContact(Tagged("Wall", "BounceWall"), GetParam().normal));
    ExpectNear(body->velocity, GetParam().leaves);
}
// The mirror is v - 2(v·n)n. For (3, 0, 4) on (-1, 0, 0) the dot product is -3, so (6, 0, 0) is
// taken away and (-3, 0, 4) is left, with the speed still 5. The last case shows that a resting
// bullet stays at rest.
INSTANTIATE_TEST_SUITE_P(Walls, PlayerBulletBounceTest,
                         ::testing::Values(BounceCase{{3, 0, 4}, {-1, 0, 0}, {-3, 0, 4}},
                                           BounceCase{{0, 0, 5}, {0, 0, -1}, {0, 0, -5}},
                                           BounceCase{{0, 0, 0}, {-1, 0, 0}, {0, 0, 0}}));

TEST_F(PlayerBulletTest, ContactsWithAnythingButABounceWallAreIgnored) {
    PlayerBullet& bullet = MakeBullet();
    w.Step(0.02f);
    body->velocity = {3, 0, 4};
    w.Step(0.02f);
    GameObject& other = Tagged("Crate", "Untagged");
    bullet.Collision_Fake(WallContact(other, {-1, 0, 0}));
    EXPECT_EQ(body->velocity, Vec3(3, 0, 4));

    GameObject& child = w->CreateObject("Sphere", &bullet.GetTransform());
    child.AddComponent<Rigidbody>();
    SphereCollision& sphere = child.AddComponent<SphereCollision>();
    w.Step(0.02f);
    // Goes in through the child this time: without the BounceWall tag the sphere neither logs nor
    // turns the bullet.
    sphere.OnCollisionEnter(WallContact(other, {-1, 0, 0}));
    EXPECT_FALSE(w.capture.Contains("touched"));
    EXPECT_EQ(body->velocity, Vec3(3, 0, 4));
}

TEST_F(PlayerBulletTest, TheChildSphereLogsEachWallContactAndHoldsItsOwnBodyStill) {
    PlayerBullet& bullet = MakeBullet();
    GameObject& child = w->CreateObject("Sphere", &bullet.GetTransform());
    Rigidbody& childBody = child.AddComponent<Rigidbody>();
    SphereCollision& sphere = child.AddComponent<SphereCollision>();
    w.Step(0.02f);
    // The child has a body of its own, which would drift away from the bullet if it kept a
    // velocity; one frame is enough to clear it.
    childBody.velocity = {1, 1, 1};
    w.Step(0.02f);
    EXPECT_EQ(childBody.velocity, Vec3(0));

    GameObject& wall = Tagged("Wall", "BounceWall");
    sphere.OnCollisionEnter(WallContact(wall, {-1, 0, 0}));  // the bullet is still: zero velocity
    sphere.OnCollisionEnter(WallContact(wall, {-1, 0, 0}));
    // Two contacts with the same wall give two lines, so repeats aren't merged.
    EXPECT_EQ(w.capture.Count("touched"), 2);
    EXPECT_EQ(body->velocity, Vec3(0));
}

// The whole chain under physics: the child's solid sphere meets the wall, the bullet turns back.
TEST_F(PlayerBulletTest, AFlyingBulletBouncesOffAWallUnderPhysics) {
    PlayerBullet& bullet = MakeBullet();
    bullet.moveSpeed = 5;
    // Speed 5 along the direction (3, 0, 4), whose length is 5, makes the velocity exactly (3, 0,
    // 4).
    bullet.GetTransform().SetRotation(LookRotation({3, 0, 4}));
    GameObject& child = w->CreateObject("Sphere", &bullet.GetTransform());
    child.AddComponent<Rigidbody>();
    child.AddComponent<SphereCollider>().radius = 0.25f;
    child.AddComponent<SphereCollision>();
    GameObject& wall = w->CreateObject("Wall");
    wall.tag = "BounceWall";
    wall.transform.SetPosition({3, 0, 0});
    wall.AddComponent<BoxCollider>().size = {1, 10, 100};

    // The wall's near face is at 3 - 0.5 = 2.5, so the sphere of radius 0.25 touches with its
    // centre at x = 2.25. At 3 units per second that takes 0.75 s, which leaves about 0.25 s of
    // the run for the way back.
    w.Run(1.0f, 0.02f);
    EXPECT_EQ(w.capture.Count("touched"), 1);
    ExpectNear(body->velocity, {-3, 0, 4}, 1e-3f);
    EXPECT_LT(bullet.GetTransform().Position().x, 2.25f);
}

TEST_F(PlayerBulletTest, AnEnemyHitDealsDamageBurstsUnderTheManagerAndSwitchesTheBulletOff) {
    PlayerBullet& bullet = MakeBullet({1, 0, 1});
    GiveEffects(bullet);
    GameObject& enemy = Tagged("Enemy", "Enemy");
    enemy.transform.SetPosition({50, 0, 50});  // out of the bullet's reach: the test delivers the contact
    enemy.SetActive(false);
    enemy.transform.SetLocalScale(Vec3(10));  // a health of 10
    ObstaclesDamage& damage = enemy.AddComponent<ObstaclesDamage>();
    enemy.SetActive(true);
    // Runs the bullet's Start, which sets the height of 0.73 that the effects are expected at.
    w.Step(0.02f);

    bullet.OnTriggerEnter(*enemy.GetComponent<Collider>());
    // A hit takes 0.3 from the health of 10.
    EXPECT_FLOAT_EQ(damage.health, 9.7f);
    EXPECT_FALSE(bullet.Object().ActiveSelf());
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(EffectsNamed("NeverUsed"), 0);
    EXPECT_EQ(EffectsNamed("Second"), 1);
    for (const Transform* effect : manager->GetTransform().Children()) ExpectNear(effect->Position(), {1, 0.73f, 1});
}

TEST_F(PlayerBulletTest, BurstsChooseOnlyAmongTheFirstThreeEffects) {
    PlayerBullet& bullet = MakeBullet();
    GiveEffects(bullet);
    // With equal odds, the chance that 60 draws miss one given effect is (2/3)^60, about 3 in
    // 10^11, so the checks below don't fail by bad luck.
    for (int i = 0; i < 60; ++i) bullet.RandomEffect();
    EXPECT_EQ(EffectsNamed("NeverUsed"), 0);
    EXPECT_GT(EffectsNamed("Burst0"), 0);
    EXPECT_GT(EffectsNamed("Burst1"), 0);
    EXPECT_GT(EffectsNamed("Burst2"), 0);
}

TEST_F(PlayerBulletTest, RemovePlayerObjectsAndEnemiesWithoutHealthBurstTheBulletWithoutDamage) {
    for (const char* tag : {"RemovePlayer", "Enemy"}) {
        PlayerBullet& bullet = MakeBullet();
        GiveEffects(bullet);
        // This enemy has no ObstaclesDamage, so the hit must cope with finding none and still
        // burst. No frame has passed either: the contact comes before the bullet's Start.
        bullet.OnTriggerEnter(*Tagged("Target", tag).GetComponent<Collider>());
        EXPECT_FALSE(bullet.Object().ActiveSelf()) << tag;
    }
    EXPECT_EQ(Bursts(), 2);
    EXPECT_EQ(EffectsNamed("Second"), 2);

    PlayerBullet& bullet = MakeBullet();
    GiveEffects(bullet);
    // A tag that the bullet doesn't react to leaves it active and adds no burst.
    bullet.OnTriggerEnter(*Tagged("Gate", "Player").GetComponent<Collider>());
    EXPECT_TRUE(bullet.Object().ActiveSelf());
    EXPECT_EQ(Bursts(), 2);
}

// Pop from nothing over 0.2 s, fade after 5 s over 0.5 s, then gone; the second effect lives 5 s.
TEST_F(PlayerBulletTest, TheBurstPopsFadesAndIsDestroyedOnItsTimeline) {
    PlayerBullet& bullet = MakeBullet();
    bullet.deadFx = {Burst("Burst0")};
    bullet.deadFx2 = Template(Node("Second"));
    w.Step(0.01f);
    bullet.RandomEffect();
    // The burst is created before the second effect, which fixes their child order. The weak
    // pointers turn empty when the objects are destroyed, so they can be tested afterwards.
    Weak<GameObject> burst = &manager->GetTransform().Child(0).Object();
    Weak<GameObject> second = &manager->GetTransform().Child(1).Object();
    const SpriteRenderer* sprite = burst->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);

    w.Step(0.01f);
    // 0.01 s into a pop of 0.2 s; a linear one would stand at 0.05.
    EXPECT_LT(burst->transform.LocalScale().x, 0.2f);
    w.Run(0.2f, 0.01f);
    EXPECT_FLOAT_EQ(burst->transform.LocalScale().x, 1);
    w.Run(4.7f, 0.01f);  // 4.91 s after the hit
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    ASSERT_TRUE(second);
    w.Run(0.1f, 0.01f);  // 5.01 s
    EXPECT_FALSE(second);
    // Halfway through the fade, which runs from 5 s to 5.5 s. The sprite pointer is a plain one
    // into the burst, so it is read only after the burst is known to be alive.
    w.Run(0.24f, 0.01f);  // 5.25 s
    ASSERT_TRUE(burst);
    EXPECT_GT(sprite->color.a, 0);
    EXPECT_LT(sprite->color.a, 1);
    w.Run(0.27f, 0.01f);  // 5.52 s
    EXPECT_FALSE(burst);
}

TEST_F(PlayerBulletTest, ABurstWithoutASpriteIsDestroyedWhenItsFadeWouldEnd) {
    PlayerBullet& bullet = MakeBullet();
    bullet.deadFx = {Template(Node("PlainBurst"))};
    bullet.deadFx2 = Template(Node("Second"));
    w.Step(0.01f);
    bullet.RandomEffect();
    Weak<GameObject> burst = &manager->GetTransform().Child(0).Object();
    // With no sprite there is nothing to fade, yet the burst must still last through the time of
    // the fade and go at 5.5 s.
    w.Run(5.25f, 0.01f);
    ASSERT_TRUE(burst);
    w.Run(0.27f, 0.01f);  // 5.52 s
    EXPECT_FALSE(burst);
    EXPECT_EQ(manager->GetTransform().ChildCount(), 0);
}

TEST_F(PlayerBulletTest, FewerThanThreeEffectsDrawAmongThoseThereAndNoneSkipsTheBurst) {
    PlayerBullet& bullet = MakeBullet();
    bullet.deadFx = {Burst("Burst1")};
    bullet.deadFx2 = Template(Node("Second"));
    // The draw is limited to the entries there are, so a list of one gives that burst ten times
    // over.
    for (int i = 0; i < 10; ++i) bullet.RandomEffect();
    EXPECT_EQ(EffectsNamed("Burst1"), 10);

    bullet.deadFx.clear();
    bullet.RandomEffect();
    EXPECT_EQ(Bursts(), 10);
    // An empty list drops the burst alone; the second effect still appears, making 10 + 1.
    EXPECT_EQ(EffectsNamed("Second"), 11);
    EXPECT_EQ(Warnings(), 0);
}

class PlayerBulletHomingTest : public PlayerBulletTest {
protected:
    GameObject& Enemy(const char* name, Vec3 position, int layer = 8) {
        GameObject& o = w->CreateObject(name);
        o.layer = layer;
        o.transform.SetPosition(position);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        return o;
    }
};

TEST_F(PlayerBulletHomingTest, EachStepAimsAtTheNearestEnemyOfItsOwnSearch) {
    PlayerBullet& bullet = MakeBullet();
    // A mask with one bit per layer: bit 8 lets in the default layer of Enemy and shuts out layer
    // 9.
    bullet.enemylayer.bits = 1u << 8;
    // Created before the nearer one, so the order checked below comes from distance and not from
    // creation. OtherLayer is nearest of all but masked out, and Outside lies beyond the search
    // radius of 10.
    GameObject& far = Enemy("Far", {0, 0, 6});
    GameObject& near = Enemy("Near", {3, 0, 0});
    Enemy("Outside", {0, 0, 20});
    Enemy("OtherLayer", {1, 0, 0}, 9);
    w.Step(0.02f);

    bullet.MoveTowards();
    ASSERT_EQ(bullet.enemyList.size(), 2u);
    EXPECT_EQ(bullet.enemyList[0].Get(), &near);
    EXPECT_EQ(bullet.enemyList[1].Get(), &far);
    near.transform.SetPosition({3, 0, 40});  // the tween aims where it was
    w.Run(2.0f, 0.02f);
    ExpectNear(bullet.GetTransform().Position(), {3, 0, 0}, 1e-3f);

    bullet.MoveTowards();  // from (3, 0, 0): only Far is within 10 now
    // The list is rebuilt by each search, not added to. Far is now √(3² + 6²), about 6.7 away,
    // while Near has moved 40 away.
    ASSERT_EQ(bullet.enemyList.size(), 1u);
    EXPECT_EQ(bullet.enemyList[0].Get(), &far);
}

TEST_F(PlayerBulletHomingTest, WithNoEnemyInReachTheBulletFliesOneFrameForward) {
    PlayerBullet& bullet = MakeBullet({0, 0, 0});
    bullet.moveSpeed = 10;
    bullet.enemylayer.bits = 1u << 8;
    bullet.GetTransform().SetEulerAngles({0, 90, 0});
    Enemy("Outside", {0, 0, 20});
    w.Step(0.05f);
    // Read after the frame, so that whatever Start and physics did to the position stays out of
    // the comparison.
    const Vec3 before = bullet.GetTransform().Position();
    bullet.MoveTowards();
    EXPECT_TRUE(bullet.enemyList.empty());
    // Speed 10 times the last frame's 0.05 s is 0.5, along +x because of the yaw of 90.
    ExpectNear(bullet.GetTransform().Position(), before + Vec3(0.5f, 0, 0));
}

}  // namespace
}  // namespace twinhand
