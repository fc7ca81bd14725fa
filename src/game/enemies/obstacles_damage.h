#pragma once
// An enemy: walks along its own facing while the level runs, turns and slows down at marker
// triggers, loses health, shrinks and flashes (its HitFlash, when it has one) with every hit, and at a health of 1 or
// less bursts into two death effects and switches itself off. Bullets call TakeDamage; enemy gates read selectType;
// enemy groups write wantToMove.
//
// Health: content may author `health`; when it does not, the enemy's health is its local scale
// on x when it wakes (an enemy of scale 2 has health 2).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template_ref.h"

namespace twinhand {

class Animator;

// Size class of an enemy; enemy gates release enemies of the class that entered them.
enum class SelectEnemy { Big = 0, Medium = 1, Small = 2 };

class ObstaclesDamage : public Component {
public:
    Weak<Animator> anim;               // required: "Running", "Defeat", "Dance", "Dead", "DeadIndex"
    float moveSpeed = 0;               // units per second
    float decreaseMoveSpeed = 0;       // lost per hit when decreaseSpeed is set (no lower bound)
    float health = 100;                // dies at 1 or less
    float sizeDecreaseMultiplier = 0;  // taken off each scale axis per hit
    bool decreaseSpeed = false;
    bool wantToMove = false;
    SelectEnemy selectType = SelectEnemy::Big;
    float defaultSpeed = 0;           // moveSpeed as authored, restored after a slow zone
    std::vector<TemplateRef> deadFx;  // one of the first three is copied at death (with a sprite)
    TemplateRef deadFx2;              // always copied at death, destroyed 2 s later
    bool wantDeadAnim = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Works on a disabled component too: a hit on an enemy already at 1 or less dies again.
    void TakeDamage(float damage);
    // Copies the death effects under the game manager's object.
    void RandomEffect();

    // Content's entry for `health`: notes that the health is authored, not taken from the scale.
    static float& AuthoredHealth(ObstaclesDamage& enemy);

private:
    void Die();
    Routine BackToNormalSpeed();

    bool healthAuthored_ = false;
};

}  // namespace twinhand
