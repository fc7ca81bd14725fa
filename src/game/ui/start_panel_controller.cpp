/*
 * Forwards the button presses: play goes to the GameManager singleton and settings activates the
 * settingsPanel object, both reached through Require.
 */
#include "game/ui/start_panel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "game/flow/game_manager.h"

namespace twinhand {

void StartPanelController::TapToPlayButton() { Require(GameManager::Instance, "GameManager.Instance").TapToPlay(); }

void StartPanelController::SettingsButton() { Require(settingsPanel, "settingsPanel").SetActive(true); }

void StartPanelController::ShopButton() {}

}  // namespace twinhand
