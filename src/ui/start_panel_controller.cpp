/*
 * Forwards presses from the start panel: play goes to the current GameManager instance and
 * settings activates the linked panel, both looked up at the press.
 */
#include "ui/start_panel_controller.h"

#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/require.h"

namespace twinhand {

void StartPanelController::TapToPlayButton() { Require(GameManager::Instance, "GameManager.Instance").TapToPlay(); }

void StartPanelController::SettingsButton() { Require(settingsPanel, "settingsPanel").SetActive(true); }

void StartPanelController::ShopButton() {}

}  // namespace twinhand
