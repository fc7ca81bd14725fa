/*
 * Leaves the fade to the shared FadeInCanvasGroup routine, run on the world's time, and passes a
 * retry press to the LevelLoader singleton, reached through Require.
 */
#include "game/ui/level_failed_panel_controller.h"

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "game/flow/level_loader.h"
#include "game/ui/ui_motion.h"

namespace twinhand {

void LevelFailedPanelController::Start() { StartRoutine(LerpCanvasGroup()); }

void LevelFailedPanelController::TapToRetryButton() {
    Require(LevelLoader::Instance, "LevelLoader.Instance").RestartGame();
}

Routine LevelFailedPanelController::LerpCanvasGroup() { return FadeInCanvasGroup(canvasGroup, GetWorld().time); }

}  // namespace twinhand
