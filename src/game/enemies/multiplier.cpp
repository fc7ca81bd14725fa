#include "game/enemies/multiplier.h"

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/text_label.h"
#include "engine/tween/tweens.h"
#include "game/enemies/gate_parts.h"
#include "game/enemies/obstacles_damage.h"
#include "game/shooting/object_pooling.h"

namespace twinhand {
namespace {

// What the gate releases per size class, in the order a release routine visits them.
struct SizeClass {
    bool Multiplier::*flag;
    const char* poolTag;
    float scale;
};
constexpr SizeClass kSizes[] = {
    {&Multiplier::bigEnemy, "BigEnemy", 2.0f},
    {&Multiplier::mediumEnemy, "MediumEnemy", 1.5f},
    {&Multiplier::smallEnemy, "SmallEnemy", 1.0f},
};

constexpr float kReleaseInterval = 0.25f;  // also how long a released enemy stays "Untagged"
constexpr float kGrowSeconds = 0.3f;

}  // namespace

void Multiplier::Awake() { ShowGateCount(text.Get(), DisplayCount); }

void Multiplier::Start() { FindGateParts(*this, _collider, objectPooler); }

void Multiplier::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Enemy")) return;
    const ObstaclesDamage& enemy =
        Require(other.Object().GetComponent<ObstaclesDamage>(), "ObstaclesDamage on the entering object");
    switch (enemy.selectType) {
        case SelectEnemy::Small: smallEnemy = true; break;
        case SelectEnemy::Medium: mediumEnemy = true; break;
        case SelectEnemy::Big: bigEnemy = true; break;
        default: return;
    }
    StartRoutine(SpawnEnemy(multiplier));
}

// A size's flag is read once, on reaching that size; a loop once begun runs all its passes.
Routine Multiplier::SpawnEnemy(int amount) {
    for (const SizeClass& size : kSizes) {
        if (!(this->*size.flag)) continue;
        for (int i = 0; i < amount; ++i) {
            GameObject* released =
                Require(objectPooler, "ObjectPooling.Instance").SpawnFromPool(size.poolTag, GetTransform().Position());
            if (!released) co_return;  // the pool has reported the unknown tag
            released->tag = "Untagged";
            RotationAndTransfrom(*released, size.scale);
            Weak<GameObject> handle = released;
            co_await Seconds(kReleaseInterval);
            if (handle) handle->tag = "Enemy";
        }
        this->*size.flag = false;
    }
}

void Multiplier::RotationAndTransfrom(GameObject& object, float scale) {
    CapsuleCollider& capsule = Require(object.GetComponent<CapsuleCollider>(), "CapsuleCollider on the released enemy");
    capsule.SetEnabled(false);
    Tweens& tweens = GetWorld().Get<Tweens>();
    tweens.Sequence()
        .Append(tweens.Scale(object, 0, 0))
        .Join(tweens.Scale(object, scale, kGrowSeconds).SetEase(Ease::OutQuad))
        .OnComplete([handle = Weak<CapsuleCollider>(&capsule)] {
            if (handle) handle->SetEnabled(true);
        });
    const Vec3 gate = GetTransform().Position();
    object.transform.SetPosition({RandomPointInBox().x, gate.y, gate.z});
}

// Only x is random (one draw); the spread follows world x whatever the gate's rotation.
Vec3 Multiplier::RandomPointInBox() {
    const Bounds bounds = Require(_collider, "Collider on this object").GetBounds();
    const float r = GetWorld().random.Range(0.0f, 1.0f);
    return {bounds.center.x + (r - 0.5f) * bounds.size.x, bounds.center.y, bounds.center.z};
}

}  // namespace twinhand
