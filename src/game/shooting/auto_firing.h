#pragma once
// The gun of the loaded scene: fires by itself while the level runs, at spawnRate shots per
// second, one shot at most per frame, timed from the frame that fired. Each shot takes the next
// bullet of its pool, faces it like defaultRot and switches it off again 3 s later.
//
// Awake registers Instance (the last created wins); Start caches the pool singleton and applies
// the bought speed upgrade: at "SpeedLevel" n the gun fires at least entry n-1 of speedLevelRates
// shots per second (a rate above 15 lifts the cap to it) and speedLevelBullets bullets side by
// side per shot. Start also warns when the rate it fires at cannot be kept by the one-shot-a-frame
// rule at the game's frame rate, naming the level and the rate it really fires at. The hand-over
// trigger writes isLeft and defaultRot; the level end triggers lower gunAnim's "Fire"; plain
// bullets read fireSpeed every physics step.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace twinhand {

class Animator;
class ObjectPooling;
class ParticleEffect;

enum class SelectBullet { NormalBullet = 0, HumanBullet = 1 };

class AutoFiring : public Component {
public:
    static inline Weak<AutoFiring> Instance;
    bool changeShootingPointBool = false;  // not read by any logic
    Weak<GameObject> bulletSpawnPoint;     // no shot is fired while it is absent
    Vec3 spawnPointPosLeft{0};             // spawn point's local position, gun in the left hand
    Vec3 spawnPointPosRight{0};            // the same for the right hand
    float spawnRate = 10;                  // shots per second
    float changeSpawnRate = 0.5f;          // not read by any logic
    float maxSpawnRate = 15;               // replaces any rate of 15 or more after a shot
    float fireSpeed = 0;                   // speed of plain bullets
    Weak<ParticleEffect> shootParticles;   // played on every shot
    SelectBullet selectBulletType = SelectBullet::NormalBullet;
    Weak<GameObject> defaultRot;  // every bullet gets this object's world rotation
    Weak<GameObject> LeftHandRot;
    Weak<GameObject> RightHandRot;
    bool isLeft = false;
    bool WantRandomPos = false;  // player bullets at a random sideways offset, raised 0.73
    Weak<Animator> gunAnim;      // optional
    // By speed upgrade level n (entry n-1; levels past the list keep its last entry): the rate the
    // gun fires at least, and the bullets fired side by side per shot.
    std::vector<float> speedLevelRates;
    std::vector<int> speedLevelBullets;

    void Awake() override;
    void Start() override;
    // The firing clock, while the level runs.
    void Update() override;

    // Fires one bullet of selectBulletType now.
    void ShootBullet();
    // No upper bound here; the clock caps the rate after the next shot.
    void IncreaseShootingSpeed(float number);
    // Never below 1 shot per second.
    void DecreaseShootingSpeed(float number);
    // Switches game off 3 s from now, whether or not it was handed out again meanwhile.
    Routine HideBullet(Weak<GameObject> game);
    // When the firing clock falls due next (it moves exactly when the gun fires).
    [[nodiscard]] double NextTimeToSpawn() const { return nextTimeToSpawn; }
    // Bullets each shot fires, side by side across defaultRot (1 without the speed upgrade).
    [[nodiscard]] int BulletsPerShot() const { return bulletsPerShot; }
    // The shots per second a rate really gives at a frame step: one shot at most per frame, the
    // next timed from the frame that fired, so a whole number of frames apart.
    [[nodiscard]] static double RealRate(double rate, double frameStep);

private:
    void ApplySpeedLevel();
    void WarnOfUnreachableRate();
    void ShootHumanBullet();
    void ShootNormalBullet();
    // Hands out the shot's bullets, the first at position from pool, the others beside it from
    // sidePool, and faces them like defaultRot; each is switched off 3 s later. False when a pool
    // hands out nothing: the shot ends there.
    bool SpawnBullets(std::string_view pool, std::string_view sidePool, Vec3 position, bool launch);

    // Game time at or after which the next shot is due, in double precision like the game time:
    // in single precision a rate that divides the frame rate drifted off its frames (at 60 fps a
    // rate of 10 fired 6 or 7 frames apart), more so as a level went on.
    double nextTimeToSpawn = 0;
    int bulletsPerShot = 1;
    Weak<ObjectPooling> objectPooler;
};

}  // namespace twinhand
