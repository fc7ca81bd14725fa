#pragma once
// An enemy group: its direct children are enemies. The group freezes them 0.2 s after it starts
// (AddToList, called by name) and sets them walking 1 s after each StartMove (track turns call it).
#include "engine/core/component.h"

namespace twinhand {

class EnableEnemy : public Component {
public:
    void Start() override;

    // Bindable. Every direct child walks 1 s from now.
    void StartMove();
    // Bindable. Every direct child stops walking.
    void AddToList();

private:
    Routine StartEnemyMove();
    void SetChildrenMoving(bool moving);
};

}  // namespace twinhand
