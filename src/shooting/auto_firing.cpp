/*
 * Runs a firing clock that takes bullets from a pool. Start has to come before the first shot,
 * since it caches the pool and turns the stored upgrade levels into spawnRate and damageFactor.
 * Update checks the level, then the clock, then the spawn point, and ShootBullet picks one of two
 * paths that each end by starting HideBullet. The upgrade, the two speed methods and the cap after
 * a shot all write spawnRate, and the next interval uses whatever it holds at that moment.
 */
#include "shooting/auto_firing.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/stored_keys.h"
#include "platform/animation/animator.h"
#include "platform/core/require.h"
#include "platform/core/world.h"
#include "platform/effects/particle_effect.h"
#include "platform/storage/settings_store.h"
#include "shooting/object_pooling.h"

namespace twinhand {

namespace {

constexpr float kCapThreshold = 15;  // fixed: not maxSpawnRate
constexpr float kLowestRate = 1;
constexpr float kRandomOffset = 2;
constexpr float kRandomHeight = 0.73f;
constexpr float kBulletLifetime = 3;
constexpr std::string_view kPlayerBulletPool = "PlayerBullet";
constexpr std::string_view kBulletPool = "Bullet";

// Built once, so that a shot hands the sound name over without making a string.
const std::string& ShootSound() {
    static const std::string name = "shoot";
    return name;
}

// The sound is played only while a sound registry exists.
void PlayShootSound() {
    if (!AudioManager::instance) return;
    Require(GameManager::Instance, "GameManager.Instance").PlaySound(ShootSound());
}

}  // namespace

void AutoFiring::Awake() { Instance = this; }

void AutoFiring::Start() {
    objectPooler = ObjectPooling::Instance;
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    // A damaged store's negative level counts as none.
    const auto speedLevel = static_cast<float>(std::max(0, store.GetInt(stored_keys::kSpeedLevel, 0)));
    const auto scoreLevel = static_cast<float>(std::max(0, store.GetInt(stored_keys::kScoreLevel, 0)));
    // With a rate of 10 and 0.5 per level, level 4 gives 12 and level 20 stops at 15. A starting
    // rate of 18 stays 18, because the inner max keeps the cap from lowering it.
    if (spawnRatePerSpeedLevel > 0 && speedLevel > 0)
        spawnRate = std::min(spawnRate + spawnRatePerSpeedLevel * speedLevel, std::max(spawnRate, kCapThreshold));
    // With 0.1 per level, level 3 gives 1.3. A negative step counts as zero, so the factor cannot
    // drop below 1.
    damageFactor = 1 + std::max(0.0f, damagePerScoreLevel) * scoreLevel;
}

float AutoFiring::CurrentDamageFactor() {
    const AutoFiring* gun = Instance.Get();
    return gun ? gun->DamageFactor() : 1;
}

void AutoFiring::Update() {
    if (!Require(LevelManager::Instance, "LevelManager.Instance").levelStarted) return;
    const double now = GetWorld().time.time;
    // The tolerance lets a frame that lands a rounding error before the due time still fire,
    // rather than one frame late.
    if (now + Time::kTolerance < nextTimeToSpawn) return;
    // Counting from now means a long frame is not followed by a burst of catch-up shots. The clock
    // moves before the spawn point check, so a due time without a spawn point passes with no shot.
    nextTimeToSpawn = now + 1.0 / spawnRate;
    if (!bulletSpawnPoint) return;
    ShootBullet();
    // The interval above is already computed: a rate raised to 17 waits 1/17 s once, and only then
    // does maxSpawnRate apply.
    if (spawnRate >= kCapThreshold) spawnRate = maxSpawnRate;
}

void AutoFiring::ShootBullet() {
    if (selectBulletType == SelectBullet::HumanBullet)
        ShootHumanBullet();
    else
        ShootNormalBullet();
}

void AutoFiring::ShootHumanBullet() {
    PlayShootSound();
    Transform& spawnPoint = Require(bulletSpawnPoint, "bulletSpawnPoint").transform;
    // The local position is set before the world position is read below, so the bullet starts at
    // the hand given by isLeft.
    spawnPoint.SetLocalPosition(isLeft ? spawnPointPosLeft : spawnPointPosRight);
    // Drawing even when WantRandomPos is off keeps the generator's sequence independent of that
    // flag.
    const float r = GetWorld().random.Range(-kRandomOffset, kRandomOffset);  // drawn on every shot
    Require(shootParticles, "shootParticles").Play();
    if (gunAnim) gunAnim->SetBool("Fire", true);
    Vec3 position = spawnPoint.Position();
    if (WantRandomPos) position += Vec3(r, kRandomHeight, 0);
    GameObject* bullet = Require(objectPooler, "ObjectPooling.Instance").SpawnFromPool(kPlayerBulletPool, position);
    // Without a bullet there is nothing to turn or hide, but the sound, particles and "Fire" have
    // already been triggered.
    if (!bullet) return;
    bullet->transform.SetRotation(Require(defaultRot, "defaultRot").transform.Rotation());
    StartRoutine(HideBullet(bullet));
}

void AutoFiring::ShootNormalBullet() {
    Require(shootParticles, "shootParticles").Play();
    const Vec3 position = Require(bulletSpawnPoint, "bulletSpawnPoint").transform.Position();
    GameObject* bullet = Require(objectPooler, "ObjectPooling.Instance").SpawnFromPool(kBulletPool, position);
    if (!bullet) return;
    bullet->transform.SetRotation(Require(defaultRot, "defaultRot").transform.Rotation());
    StartRoutine(HideBullet(bullet));
    // Coming last, the sound is skipped when the pool gives no bullet.
    PlayShootSound();
}

void AutoFiring::IncreaseShootingSpeed(float number) { spawnRate += number; }

// The floor keeps 1 / spawnRate positive and at most one second: 3 less 5 gives 1, not -2.
void AutoFiring::DecreaseShootingSpeed(float number) { spawnRate = std::max(spawnRate - number, kLowestRate); }

// The handle is taken by value, so it lives on in the coroutine during the wait, and the bullet
// may be destroyed meanwhile.
Routine AutoFiring::HideBullet(Weak<GameObject> game) {
    co_await Seconds(kBulletLifetime);
    if (game) game->SetActive(false);
}

}  // namespace twinhand
