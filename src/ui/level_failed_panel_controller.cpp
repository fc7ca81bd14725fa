/*
 * Fades the failed panel in through the shared FadeInCanvasGroup routine, which holds a reference
 * to the world's time across frames, and forwards retry presses to the current LevelLoader
 * instance.
 */
#include "ui/level_failed_panel_controller.h"

#include "flow/level_loader.h"
#include "platform/core/require.h"
#include "platform/core/world.h"
#include "ui/ui_motion.h"

namespace twinhand {

void LevelFailedPanelController::Start() { StartRoutine(LerpCanvasGroup()); }

void LevelFailedPanelController::TapToRetryButton() {
    Require(LevelLoader::Instance, "LevelLoader.Instance").RestartGame();
}

Routine LevelFailedPanelController::LerpCanvasGroup() { return FadeInCanvasGroup(canvasGroup, GetWorld().time); }

}  // namespace twinhand
