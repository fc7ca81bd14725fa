#include "game/shooting/auto_firing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/effects/particle_effect.h"
#include "engine/storage/settings_store.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "game/shooting/object_pooling.h"
#include "game/shooting/player_bullet.h"

namespace twinhand {

namespace {

constexpr float kCapThreshold = 15;  // fixed: not maxSpawnRate
constexpr float kLowestRate = 1;
constexpr float kRandomOffset = 2;
constexpr float kRandomHeight = 0.73f;
constexpr float kBulletLifetime = 3;
constexpr float kBulletSpacing = 0.3f;  // sideways between the bullets of one shot
constexpr std::string_view kPlayerBulletPool = "PlayerBullet";
constexpr std::string_view kBulletPool = "Bullet";
// The side bullets of a shot of the speed upgrade come from pools of their own, so that they
// never take a bullet still in flight away from the main stream.
constexpr std::string_view kPlayerBulletSidePool = "PlayerBulletSide";
constexpr std::string_view kBulletSidePool = "BulletSide";

// Built once, so that a shot hands the sound name over without making a string.
const std::string& ShootSound() {
    static const std::string name = "shoot";
    return name;
}

// Where bullet i of a shot flies, in bullet spacings across the gun: 0, then +1, -1, +2, -2...
float SideOffset(int i) { return i == 0 ? 0.0f : static_cast<float>((i + 1) / 2) * (i % 2 == 1 ? 1.0f : -1.0f); }

// A rate for a warning: whole numbers without decimals, others to two places.
std::string NumberText(double value) {
    char text[32];
    const double rounded = std::round(value * 100) / 100;
    std::snprintf(text, sizeof text, rounded == std::round(rounded) ? "%.0f" : "%.2f", rounded);
    return text;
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
    ApplySpeedLevel();
    WarnOfUnreachableRate();
}

void AutoFiring::ApplySpeedLevel() {
    // A damaged store's negative level counts as none.
    const int level = std::max(0, GetWorld().Get<SettingsStore>().GetInt(stored_keys::kSpeedLevel, 0));
    if (level == 0) return;
    if (!speedLevelRates.empty()) {
        const float bought = speedLevelRates[std::min<size_t>(static_cast<size_t>(level), speedLevelRates.size()) - 1];
        if (bought > spawnRate) spawnRate = bought;
        // The cap replaces every rate of 15 or more after a shot; the upgrade lifts it to what it bought.
        if (spawnRate >= kCapThreshold && maxSpawnRate < spawnRate) maxSpawnRate = spawnRate;
    }
    if (!speedLevelBullets.empty())
        bulletsPerShot =
            std::max(1, speedLevelBullets[std::min<size_t>(static_cast<size_t>(level), speedLevelBullets.size()) - 1]);
}

double AutoFiring::RealRate(double rate, double frameStep) {
    if (!(rate > 0) || !(frameStep > 0)) return 0;
    const double frames = std::max(1.0, std::ceil(1.0 / (rate * frameStep) - 1e-6));
    return 1.0 / (frames * frameStep);
}

void AutoFiring::WarnOfUnreachableRate() {
    const double step = GetWorld().time.deltaTime > 0 ? GetWorld().time.deltaTime : 1.0 / 60;
    // The rate of the shots after the first: the cap applies from the first shot on.
    const double rate = spawnRate >= kCapThreshold ? maxSpawnRate : spawnRate;
    const double real = RealRate(rate, step);
    if (std::fabs(real - rate) < 0.01) return;
    const Transform* root = &GetTransform();
    while (root->Parent()) root = root->Parent();
    const double frames = std::round(1.0 / (real * step));
    const double faster = 1.0 / (std::max(1.0, frames - 1) * step);
    GetWorld().GetLog().Warning(root->Object().name + ": AutoFiring.spawnRate " + NumberText(rate) +
                                " shots a second really fires at " + NumberText(real) + " at " +
                                NumberText(1.0 / step) +
                                " frames a second (one shot a frame at most, a whole number of frames apart); author " +
                                NumberText(real) + " or " + NumberText(faster));
}

void AutoFiring::Update() {
    if (!Require(LevelManager::Instance, "LevelManager.Instance").levelStarted) return;
    const double now = GetWorld().time.time;
    if (now + Time::kTolerance < nextTimeToSpawn) return;
    nextTimeToSpawn = now + 1.0 / spawnRate;
    if (!bulletSpawnPoint) return;
    ShootBullet();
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
    spawnPoint.SetLocalPosition(isLeft ? spawnPointPosLeft : spawnPointPosRight);
    const float r = GetWorld().random.Range(-kRandomOffset, kRandomOffset);  // drawn on every shot
    Require(shootParticles, "shootParticles").Play();
    if (gunAnim) gunAnim->SetBool("Fire", true);
    Vec3 position = spawnPoint.Position();
    if (WantRandomPos) position += Vec3(r, kRandomHeight, 0);
    SpawnBullets(kPlayerBulletPool, kPlayerBulletSidePool, position, true);
}

void AutoFiring::ShootNormalBullet() {
    Require(shootParticles, "shootParticles").Play();
    const Vec3 position = Require(bulletSpawnPoint, "bulletSpawnPoint").transform.Position();
    if (!SpawnBullets(kBulletPool, kBulletSidePool, position, false)) return;
    PlayShootSound();
}

bool AutoFiring::SpawnBullets(std::string_view pool, std::string_view sidePool, Vec3 position, bool launch) {
    const Quat facing = Require(defaultRot, "defaultRot").transform.Rotation();
    const Vec3 across = facing * Vec3(1, 0, 0);
    ObjectPooling& pooler = Require(objectPooler, "ObjectPooling.Instance");
    for (int i = 0; i < bulletsPerShot; ++i) {
        const float offset = SideOffset(i) * kBulletSpacing;
        GameObject* bullet = pooler.SpawnFromPool(i == 0 ? pool : sidePool, position + across * offset);
        if (!bullet) return false;
        bullet->transform.SetRotation(facing);
        // A pooled player bullet keeps the velocity of its last life (mirrored by a bounce): it
        // leaves the gun as a fresh shot does.
        if (launch)
            if (auto* flight = bullet->GetComponent<PlayerBullet>()) flight->Launch();
        StartRoutine(HideBullet(bullet));
    }
    return true;
}

void AutoFiring::IncreaseShootingSpeed(float number) { spawnRate += number; }

void AutoFiring::DecreaseShootingSpeed(float number) { spawnRate = std::max(spawnRate - number, kLowestRate); }

Routine AutoFiring::HideBullet(Weak<GameObject> game) {
    co_await Seconds(kBulletLifetime);
    if (game) game->SetActive(false);
}

}  // namespace twinhand
