/*
 * Shows one of GameManager's panels by comparing each of the four with the wanted object.
 */
#include "flow/panels.h"

#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/require.h"

namespace twinhand {

void ShowOnlyPanel(const GameManager& manager, const Weak<GameObject>& shown) {
    // All four are resolved before the first SetActive call, whichever one is to be shown.
    GameObject& start = Require(manager.startPanel, "startPanel");
    GameObject& inGame = Require(manager.inGamePanel, "inGamePanel");
    GameObject& complete = Require(manager.levelCompletePanel, "levelCompletePanel");
    GameObject& failed = Require(manager.levelFailedPanel, "levelFailedPanel");
    GameObject* target = shown.Get();
    // A shown handle that is empty or names another object matches none, so all four are hidden.
    for (GameObject* panel : {&start, &inGame, &complete, &failed}) panel->SetActive(panel == target);
}

}  // namespace twinhand
