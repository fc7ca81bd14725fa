#pragma once
// An enemy gate: each enemy entering its trigger volume makes it release `multiplier` more
// enemies of the same size class from the object pools, one every 0.25 s, at random x across the
// gate. The size flags are shared by every release routine of the gate: a routine releases each
// size whose flag is raised when it reaches that size (Big, then Medium, then Small).
//
// The label shows "x" + DisplayCount, set when the gate wakes; nothing changes it afterwards.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class Collider;
class GameObject;
class ObjectPooling;
class TextLabel;

class Multiplier : public Component {
public:
    Weak<TextLabel> text;  // the gate's world-space label
    int DisplayCount = 0;  // the number on the label (independent of multiplier)
    int multiplier = 0;    // enemies released per entering enemy
    bool bigEnemy = false;
    bool mediumEnemy = false;
    bool smallEnemy = false;
    Weak<Collider> _collider;          // the gate's own trigger volume, found before the first frame
    Weak<ObjectPooling> objectPooler;  // the pool singleton, found before the first frame

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // Readies one released enemy: collider off, grows from nothing to `scale` in 0.3 s (collider
    // back on when grown), placed at a random x across the gate on the gate's y and z.
    void RotationAndTransfrom(GameObject& object, float scale);

private:
    Routine SpawnEnemy(int amount);
    [[nodiscard]] Vec3 RandomPointInBox();
};

}  // namespace twinhand
