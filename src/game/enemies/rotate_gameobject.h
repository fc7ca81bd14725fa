#pragma once
// The turning rig: at a "Rotate" marker it turns to the absolute heading y = -90 (1 s) and starts
// the enableEnemy groups; at a "RotateBack" marker to y = -180 (0.5 s) and starts
// enableEnemyBackward. Each turn pauses the spawner for 0.8 s, sets its spread axis, and switches
// the hand collider off for 2 s.
#include <vector>

#include "engine/core/component.h"

namespace twinhand {

class BoxCollider;
class EnableEnemy;
class Spawner;

class RotateGameobject : public Component {
public:
    std::vector<Weak<EnableEnemy>> enableEnemy;  // started at a "Rotate" turn, in order
    Weak<EnableEnemy> enableEnemyBackward;       // started at a "RotateBack" turn
    Weak<Spawner> spawner;                       // paused and re-aimed at each turn
    Weak<BoxCollider> handCollider;              // off for 2 s at each turn

    void OnTriggerEnter(Collider& other) override;

private:
    Routine startSpawn();
    Routine HideCollider();
};

}  // namespace twinhand
