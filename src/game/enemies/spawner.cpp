/*
 * Makes characters at random intervals while the level runs, until spawnCount reaches wantToSpawn.
 * Update runs the countdown and calls SpawnCharacters, which takes a character from the pool or
 * copies a random template, and counts it only on success. RotateGameobject steers it through
 * stopSpawner and isRotated.
 */
#include "game/enemies/spawner.h"

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/enemies/box_point.h"
#include "game/flow/level_manager.h"
#include "game/shooting/object_pooling.h"

namespace twinhand {
namespace {

// Lower end of the random wait, with delayinSpawn as the upper: a delayinSpawn of 3 gives 1 to 3
// s.
constexpr float kShortestDelay = 1.0f;

}  // namespace

void Spawner::Awake() {
    if (!Insatance) Insatance = this;
}

void Spawner::Start() {
    objectPooler = ObjectPooling::Instance;
    _collider = Object().GetComponent<Collider>();
}

void Spawner::Update() {
    World& world = GetWorld();
    if (!Require(LevelManager::Instance, "LevelManager.Instance").levelStarted || stopSpawner ||
        wantToSpawn == spawnCount)
        return;
    // Reached only while spawning is allowed, so a pause freezes the countdown: 0.4 s left before
    // it is still 0.4 s after it.
    startingCountDown -= world.time.deltaTime;
    // One spawn a frame at most; the overshoot below zero is dropped. A spawn that made nothing
    // leaves the countdown due, so the next frame tries again.
    if (startingCountDown <= 0 && SpawnCharacters())
        startingCountDown = world.random.Range(kShortestDelay, delayinSpawn);
}

bool Spawner::SpawnCharacters() {
    World& world = GetWorld();
    // Looked up before anything is made, so a missing parent leaves no uncounted character behind.
    Transform& parent = Require(SpawnedParent, "SpawnedParent").transform;
    const Transform& self = GetTransform();
    const Vec3 at = self.Position();
    GameObject* character = nullptr;
    if (crowdRunner) {
        character = Require(objectPooler, "ObjectPooling.Instance").SpawnFromPool("SpawnEnemy", at);
        if (!character) return false;  // the pool has reported the unknown tag
        character->transform.SetRotation(self.Rotation());
        const Vec3 random = RandomPointInBox();
        character->transform.SetPosition(isRotated ? Vec3(at.x, at.y, random.z) : Vec3(random.x, at.y, at.z));
    } else {
        if (prefab.empty()) {
            // Update tries again every frame after a failure, so without this flag the warning
            // would fill the log.
            if (!warnedNoPrefab_)
                world.GetLog().Warning(Object().Path() +
                                       ": Spawner: 'prefab' is empty; add templates or set crowdRunner");
            warnedNoPrefab_ = true;
            return false;
        }
        // The upper bound is exclusive: three templates give an index of 0 to 2.
        const TemplateRef& source = prefab[static_cast<size_t>(world.random.Range(0, static_cast<int>(prefab.size())))];
        character = &Require(world.Instantiate(source, at, self.Rotation()), "prefab");
        character->transform.SetPosition({RandomPointInBox().x, at.y, at.z});
    }
    character->transform.SetParent(&parent, true);
    // Rises by one per character, so the equality test in Update cannot be stepped over.
    ++spawnCount;
    return true;
}

Vec3 Spawner::RandomPointInBox() {
    return RandomPointInBounds(Require(_collider, "Collider on this object"), GetWorld().random);
}

}  // namespace twinhand
