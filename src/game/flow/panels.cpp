/*
 * Switches between the manager's panels in two steps: all four are resolved first, then one loop
 * sets each active or inactive, so no panel is changed before the last one has been looked up.
 */
#include "game/flow/panels.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "game/flow/game_manager.h"

namespace twinhand {

void ShowOnlyPanel(const GameManager& manager, const Weak<GameObject>& shown, PanelAsker asker) {
    const bool own = asker == PanelAsker::GameManager;
    GameObject& start = Require(manager.startPanel, own ? "startPanel" : "GameManager.Instance.startPanel");
    GameObject& inGame = Require(manager.inGamePanel, own ? "inGamePanel" : "GameManager.Instance.inGamePanel");
    GameObject& complete =
        Require(manager.levelCompletePanel, own ? "levelCompletePanel" : "GameManager.Instance.levelCompletePanel");
    GameObject& failed =
        Require(manager.levelFailedPanel, own ? "levelFailedPanel" : "GameManager.Instance.levelFailedPanel");
    GameObject* target = shown.Get();
    // Panels are compared by address. If `shown` is empty, target is null and matches none, so all
    // four are hidden.
    for (GameObject* panel : {&start, &inGame, &complete, &failed}) panel->SetActive(panel == target);
}

}  // namespace twinhand
