/*
 * Turns the rig when it enters a marker and holds back the spawner and the hand collider
 * meanwhile. OnTriggerEnter switches both off at once and leaves it to two routines, startSpawn
 * and HideCollider, to switch them on again.
 */
#include "game/enemies/rotate_gameobject.h"

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/enemies/enable_enemy.h"
#include "game/enemies/spawner.h"

namespace twinhand {
namespace {

// Absolute headings: a second marker of the same kind leaves the rig where it is.
constexpr Vec3 kTurnHeading{0, -90, 0};
constexpr float kTurnSeconds = 1.0f;
constexpr Vec3 kTurnBackHeading{0, -180, 0};
constexpr float kTurnBackSeconds = 0.5f;
// Spawning resumes 0.2 s before the 1 s turn ends, but 0.3 s after the 0.5 s turn back.
constexpr float kSpawnerPause = 0.8f;
// Longer than either turn, so the collider stays off until the rig has settled.
constexpr float kHandColliderPause = 2.0f;

}  // namespace

void RotateGameobject::OnTriggerEnter(Collider& other) {
    const GameObject& marker = other.Object();
    Tweens& tweens = GetWorld().Get<Tweens>();
    if (marker.CompareTag("Rotate")) {
        // The routine is started before the flag is raised. This works because it waits first and
        // clears the flag afterwards; without that wait the pause could be lost.
        StartRoutine(startSpawn());
        Spawner& s = Require(spawner, "spawner");
        s.stopSpawner = true;
        s.isRotated = true;
        Require(handCollider, "handCollider").SetEnabled(false);
        for (const Weak<EnableEnemy>& group : enableEnemy) Require(group, "enableEnemy").StartMove();
        tweens.Sequence().Append(tweens.Rotate(Object(), kTurnHeading, kTurnSeconds).SetEase(Ease::OutQuad));
        StartRoutine(HideCollider());
    } else if (marker.CompareTag("RotateBack")) {
        StartRoutine(startSpawn());
        Spawner& s = Require(spawner, "spawner");
        s.stopSpawner = true;
        s.isRotated = false;
        Require(handCollider, "handCollider").SetEnabled(false);
        Require(enableEnemyBackward, "enableEnemyBackward").StartMove();
        tweens.Rotate(Object(), kTurnBackHeading, kTurnBackSeconds).SetEase(Ease::OutQuad);
        StartRoutine(HideCollider());
    }
}

Routine RotateGameobject::startSpawn() {
    co_await Seconds(kSpawnerPause);
    Require(spawner, "spawner").stopSpawner = false;
}

// Despite its name this switches the collider back on; OnTriggerEnter has already switched it off.
Routine RotateGameobject::HideCollider() {
    co_await Seconds(kHandColliderPause);
    Require(handCollider, "handCollider").SetEnabled(true);
}

}  // namespace twinhand
