#pragma once
// The four panels of GameManager: each state of the level shows exactly one of them.
#include "engine/core/handle.h"

namespace twinhand {

class GameManager;
class GameObject;

// Who asks for the panels, so a missing one is named as the asker reaches it: GameManager by its
// own field ("startPanel"), any other component through the singleton
// ("GameManager.Instance.startPanel").
enum class PanelAsker { GameManager, OtherComponent };

// Shows `shown` (one of manager's four panels) and hides the other three. Every panel is required.
void ShowOnlyPanel(const GameManager& manager, const Weak<GameObject>& shown, PanelAsker asker);

}  // namespace twinhand
