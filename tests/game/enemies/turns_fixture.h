#pragma once
// Enemy groups that wait behind a corner and the rig that turns and wakes them: groups of two
// walking enemies, and a rig with a crowd spawner, a hand collider and a forward and a backward
// group.
#include <gtest/gtest.h>

#include "enemies_fixture.h"
#include "game/enemies/enable_enemy.h"
#include "game/enemies/rotate_gameobject.h"
#include "game/enemies/spawner.h"

namespace twinhand::testing {

class TurnsTest : public EnemiesTest {
protected:
    // A group of two walking enemies.
    EnableEnemy& MakeGroup(const std::string& name) {
        EnableEnemy& group = w.Spawn<EnableEnemy>(name);
        for (int i = 0; i < 2; ++i) {
            ObstaclesDamage& enemy = MakeEnemy(name + std::to_string(i));
            enemy.GetTransform().SetParent(&group.GetTransform());
            enemy.wantToMove = true;
            enemy.moveSpeed = 1;
        }
        return group;
    }
    static bool Walking(const EnableEnemy& group) {
        bool all = true;
        for (Transform* child : group.GetTransform().Children())
            all = all && child->Object().GetComponent<ObstaclesDamage>()->wantToMove;
        return all;
    }
    static bool Standing(const EnableEnemy& group) {
        for (Transform* child : group.GetTransform().Children())
            if (child->Object().GetComponent<ObstaclesDamage>()->wantToMove) return false;
        return true;
    }

    // The rig with a spawner (counting down from 5 s), a hand collider and groups.
    RotateGameobject& MakeRig() {
        spawner = &w.Spawn<Spawner>("Spawner");
        spawner->Object().AddComponent<BoxCollider>();
        spawner->wantToSpawn = 5;
        spawner->SpawnedParent = &w->CreateObject("Crowd");
        spawner->crowdRunner = true;
        hand = &w.Spawn<BoxCollider>("Hand");
        forward = &MakeGroup("Forward");
        backward = &MakeGroup("Backward");
        RotateGameobject& rig = w.Spawn<RotateGameobject>("Rig");
        rig.enableEnemy = {forward};
        rig.enableEnemyBackward = backward;
        rig.spawner = spawner;
        rig.handCollider = hand;
        return rig;
    }
    Spawner* spawner = nullptr;
    BoxCollider* hand = nullptr;
    EnableEnemy* forward = nullptr;
    EnableEnemy* backward = nullptr;
};

}  // namespace twinhand::testing
