/*
 * Tells a TypeRegistry how the shooting types look from outside: each gets a registered name, and
 * its fields and operations are bound to member pointers under string names. Some fields also
 * carry a value rule, such as a whole-number range or a lower bound. No component is created or
 * run here. The strings are independent of the C++ identifiers, so renaming a member leaves its
 * registered name as it was, and editing a string changes the name without touching the member.
 */
#include "game/shooting/shooting_types.h"

#include "engine/animation/animator.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/rigidbody.h"
#include "game/shooting/auto_firing.h"
#include "game/shooting/bounce_wall.h"
#include "game/shooting/bullet.h"
#include "game/shooting/object_pooling.h"
#include "game/shooting/player_bullet.h"
#include "game/shooting/sphere_collision.h"

namespace twinhand {

namespace {
// Every copy of a pool is made when the scene starts: 80 times the largest pool the game ships.
constexpr int kMostPoolCopies = 5000;
}  // namespace

void RegisterShootingTypes(TypeRegistry& registry) {
    // Pool is a plain record, not a component; it is described ahead of ObjectPooling, whose pools
    // field holds such records. The size rule runs from 1 to kMostPoolCopies, so a size of 0 or
    // 5001 falls outside it.
    registry.Record<ObjectPooling::Pool>("Pool")
        .Field("tag", &ObjectPooling::Pool::tag)
        .Field("prefab", &ObjectPooling::Pool::prefab)
        .Field("size", &ObjectPooling::Pool::size, IntegerIn(1, kMostPoolCopies));
    registry.Component<ObjectPooling>("ObjectPooling").Field("pools", &ObjectPooling::pools);

    // The names are given as a bare list without numbers, so their order matters: keep it in step
    // with SelectBullet when a bullet type is added.
    registry.Enum<SelectBullet>({"NormalBullet", "HumanBullet"});
    // changeShootingPointBool is hidden from content.
    registry.Component<AutoFiring>("AutoFiring")
        .Field("bulletSpawnPoint", &AutoFiring::bulletSpawnPoint)
        .Field("spawnPointPosLeft", &AutoFiring::spawnPointPosLeft)
        .Field("spawnPointPosRight", &AutoFiring::spawnPointPosRight)
        .Field("spawnRate", &AutoFiring::spawnRate, NumberAbove(0))
        .Field("changeSpawnRate", &AutoFiring::changeSpawnRate)
        .Field("maxSpawnRate", &AutoFiring::maxSpawnRate, NumberAbove(0))
        .Field("fireSpeed", &AutoFiring::fireSpeed)
        .Field("shootParticles", &AutoFiring::shootParticles)
        .Field("selectBulletType", &AutoFiring::selectBulletType)
        .Field("defaultRot", &AutoFiring::defaultRot)
        .Field("LeftHandRot", &AutoFiring::LeftHandRot)
        .Field("RightHandRot", &AutoFiring::RightHandRot)
        .Field("isLeft", &AutoFiring::isLeft)
        .Field("WantRandomPos", &AutoFiring::WantRandomPos)
        .Field("gunAnim", &AutoFiring::gunAnim)
        .Field("speedLevelRates", &AutoFiring::speedLevelRates)
        .Field("speedLevelBullets", &AutoFiring::speedLevelBullets)
        .Operation("ShootBullet", &AutoFiring::ShootBullet)
        .Operation("IncreaseShootingSpeed", &AutoFiring::IncreaseShootingSpeed)
        .Operation("DecreaseShootingSpeed", &AutoFiring::DecreaseShootingSpeed);

    registry.Component<PlayerBullet>("PlayerBullet")
        .Field("moveSpeed", &PlayerBullet::moveSpeed)
        .Field("deadFx", &PlayerBullet::deadFx)
        .Field("deadFx2", &PlayerBullet::deadFx2)
        .Field("enemyList", &PlayerBullet::enemyList)
        .Field("lookRadius", &PlayerBullet::lookRadius)
        .Field("enemylayer", &PlayerBullet::enemylayer)
        .Operation("RandomEffect", &PlayerBullet::RandomEffect)
        .Operation("MoveTowards", &PlayerBullet::MoveTowards);
    // Registered without fields because Start finds both of its references itself: the Rigidbody
    // on its own object and the PlayerBullet on the parent.
    registry.Component<SphereCollision>("SphereCollision");

    registry.Component<Bullet>("Bullet").Field("speed", &Bullet::speed).Field("rb", &Bullet::rb);
    registry.Component<BounceWall>("BounceWall").Field("left", &BounceWall::left);
}

}  // namespace twinhand
