/*
 * Releases a series of pooled clones for each "Player" that enters the gate. OnTriggerEnter starts
 * a SpawnEnemy routine, which places every clone through RotationAndTransfrom and hands it to a
 * HidePlayer routine of its own. Entries close together run side by side, each with its own loop
 * count.
 */
#include "game/enemies/player_multplier.h"

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/text_label.h"
#include "game/enemies/box_point.h"
#include "game/enemies/gate_parts.h"
#include "game/shooting/object_pooling.h"

namespace twinhand {
namespace {

constexpr float kReleaseInterval = 0.5f;  // also how long a clone stays "Untagged"
constexpr float kHideAfterTagged = 5.0f;  // 5.5 s after the clone appeared

}  // namespace

void PlayerMultplier::Awake() { ShowGateCount(text.Get(), DisplayCount); }

void PlayerMultplier::Start() { FindGateParts(*this, _collider, objectPooler); }

void PlayerMultplier::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("Player")) StartRoutine(SpawnEnemy(multiplier));
}

Routine PlayerMultplier::SpawnEnemy(int amount) {
    for (int i = 0; i < amount; ++i) {
        GameObject* clone = Require(objectPooler, "ObjectPooling.Instance")
                                .SpawnFromPool("PlayerMultiplier", GetTransform().Position());
        if (!clone) co_return;  // the pool has reported the unknown tag
        // The clone appears inside the gate's own volume; without the "Player" tag it cannot set
        // off another release there.
        clone->tag = "Untagged";
        RotationAndTransfrom(*clone, 1);
        Weak<GameObject> handle = clone;
        co_await Seconds(kReleaseInterval);
        // A clone destroyed during the wait is skipped, and the remaining ones are still released.
        if (!handle) continue;
        handle->tag = "Player";
        // A separate routine keeps the 5 s wait from holding up the loop: three clones appear at
        // 0, 0.5 and 1 s and are hidden at 5.5, 6 and 6.5 s.
        StartRoutine(HidePlayer(handle));
    }
}

Routine PlayerMultplier::HidePlayer(Weak<GameObject> object) {
    co_await Seconds(kHideAfterTagged);
    if (object) object->SetActive(false);
}

void PlayerMultplier::RotationAndTransfrom(GameObject& object, float /*scale*/) {
    const Transform& gate = GetTransform();
    object.transform.SetRotation(gate.Rotation());
    const Vec3 at = gate.Position();
    const Vec3 random = RandomPointInBox();
    object.transform.SetPosition(isRotated ? Vec3(at.x, at.y, random.z) : Vec3(random.x, at.y, at.z));
}

Vec3 PlayerMultplier::RandomPointInBox() {
    return RandomPointInBounds(Require(_collider, "Collider on this object"), GetWorld().random);
}

}  // namespace twinhand
