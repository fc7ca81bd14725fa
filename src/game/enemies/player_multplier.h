#pragma once
// A player gate: each object tagged "Player" entering its trigger volume makes it release
// `multiplier` player clones from the "PlayerMultiplier" pool, one every 0.5 s, spread across the
// gate (along x, or along z when isRotated) and facing the way the gate faces. A clone is
// "Untagged" for its first 0.5 s, then "Player", and is hidden 5.5 s after it appeared.
//
// The label shows "x" + DisplayCount, set when the gate wakes; nothing changes it afterwards.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class Collider;
class GameObject;
class ObjectPooling;
class TextLabel;

class PlayerMultplier : public Component {
public:
    Weak<TextLabel> text;
    int DisplayCount = 0;
    int multiplier = 0;
    Weak<Collider> _collider;          // found before the first frame
    Weak<ObjectPooling> objectPooler;  // found before the first frame
    bool isRotated = false;            // spread along world z instead of x

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // Places one clone; scale is accepted and ignored (scale and colliders stay as they are).
    void RotationAndTransfrom(GameObject& object, float scale);

private:
    Routine SpawnEnemy(int amount);
    Routine HidePlayer(Weak<GameObject> object);
    [[nodiscard]] Vec3 RandomPointInBox();
};

}  // namespace twinhand
