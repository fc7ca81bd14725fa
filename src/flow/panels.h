#pragma once
// The four panels of GameManager: each state of the level shows exactly one of them.
#include "platform/core/handle.h"

namespace twinhand {

class GameManager;
class GameObject;

// Shows `shown` (one of manager's four panels) and hides the other three. Every panel is required.
void ShowOnlyPanel(const GameManager& manager, const Weak<GameObject>& shown);

}  // namespace twinhand
