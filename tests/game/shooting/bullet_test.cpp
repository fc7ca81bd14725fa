/*
 * Checks a bullet's flight, its contacts and the steadiness of a bounce wall by building objects
 * in a test world and stepping frames by hand. The fixture keeps a pointer to the gun because the
 * bullet takes its speed from the gun's fireSpeed. Bullets and targets meet through the physics
 * run by Step and Run; no test calls a contact handler itself.
 */
#include "game/shooting/bullet.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/obstacles_damage.h"
#include "game/shooting/bounce_wall.h"
#include "shooting_fixture.h"

namespace twinhand {
namespace {

class BulletTest : public testing::ShootingTest {
protected:
    BulletTest() {
        RunningLevel();
        gun = &Gun();
        gun->fireSpeed = 10;
    }
    // The world owns the object, so the reference is good only while that object exists. rb is
    // wired by hand before the first frame.
    Bullet& MakeBullet(Vec3 position, Vec3 euler) {
        GameObject& o = w->CreateObject("Bullet");
        o.transform.SetPosition(position);
        o.transform.SetEulerAngles(euler);
        o.AddComponent<SphereCollider>().isTrigger = true;
        Bullet& b = o.AddComponent<Bullet>();
        b.rb = &o.AddComponent<Rigidbody>();
        return b;
    }
    GameObject& Target(const char* tag, Vec3 position, float health = 0) {
        GameObject& o = w->CreateObject(tag);
        o.tag = tag;
        o.transform.SetPosition(position);
        o.AddComponent<BoxCollider>();
        // ObstaclesDamage takes its health from the scale when it wakes, so the object stays
        // switched off until the scale is set: a health of 10 means a scale of (10, 10, 10).
        if (health > 0) {
            o.SetActive(false);
            o.transform.SetLocalScale(Vec3(health));
            o.AddComponent<ObstaclesDamage>();
            o.SetActive(true);
        }
        return o;
    }

    AutoFiring* gun = nullptr;
};

TEST_F(BulletTest, FliesAlongItsFacingAtTheGunsCurrentSpeed) {
    Bullet& bullet = MakeBullet({0, 0, 0}, {0, 90, 0});
    w.Step(0.02f);  // Start; the first physics step comes with the next frame
    w.Step(0.02f);
    EXPECT_NEAR(bullet.rb->velocity.x, 10, 1e-4f);
    // The bullet is already in flight, so the drop from 10 to 2 shows that the speed is read again
    // after launch.
    gun->fireSpeed = 2;
    w.Step(0.02f);
    EXPECT_NEAR(bullet.rb->velocity.x, 2, 1e-4f);
    EXPECT_NEAR(bullet.rb->velocity.z, 0, 1e-4f);
}

TEST_F(BulletTest, AHitOnAnEnemyDealsATenthAndAnyTriggerContactSwitchesItOff) {
    GameObject& enemy = Target("Enemy", {0, 0, 3}, 10);
    Bullet& hit = MakeBullet({0, 0, 0}, {0, 0, 0});
    w.Run(1.0f, 0.02f);
    EXPECT_FALSE(hit.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(enemy.GetComponent<ObstaclesDamage>()->health, 9.9f);

    Bullet& other = MakeBullet({10, 0, 0}, {0, 0, 0});
    Target("Crate", {10, 0, 3});
    w.Run(1.0f, 0.02f);
    EXPECT_FALSE(other.Object().ActiveSelf());
}

TEST_F(BulletTest, ABounceWallStruckByBulletsDoesNotMove) {
    GameObject& wall = w->CreateObject("Wall");
    wall.tag = "BounceWall";
    wall.transform.SetPosition({0, 0, 3});
    wall.AddComponent<BoxCollider>().size = {4, 4, 1};
    Rigidbody& body = wall.AddComponent<Rigidbody>();
    wall.AddComponent<BounceWall>();
    body.velocity = {0, 0, 5};  // as if a contact had pushed it
    w.Step(0.02f);
    w.Step(0.02f);
    EXPECT_EQ(body.velocity, Vec3(0));
    // 5 units per second for one step of 0.02 s adds 0.1 to z = 3.
    EXPECT_NEAR(wall.transform.Position().z, 3.1f, 1e-4f);  // moved only by the physics step before its first Update
    w.Run(1.0f, 0.02f);
    EXPECT_NEAR(wall.transform.Position().z, 3.1f, 1e-4f);
}

}  // namespace
}  // namespace twinhand
