/*
 * Moves the level between running, completed and failed. The three methods share one order: flags,
 * then panels, then analytics. The flags are written before GameManager is fetched, and its Awake
 * must have set Instance by then.
 */
#include "game/flow/level_manager.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/panels.h"

namespace twinhand {

namespace {

constexpr float kCompletedScore = 1.0f;
constexpr float kFailedScore = 0.0f;

}  // namespace

void LevelManager::Awake() { Instance = this; }

void LevelManager::LevelStarted() {
    // Clears both end flags as well, so a start after an ended level leaves no old result behind;
    // kills is not reset here.
    levelStarted = true;
    levelCompleted = false;
    levelFailed = false;
    GameManager& manager = Require(GameManager::Instance, "GameManager.Instance");
    ShowOnlyPanel(manager, manager.inGamePanel, PanelAsker::OtherComponent);
    GetWorld().Get<Analytics>().LevelStarted(std::to_string(manager.GetCurrentLevel()));
}

void LevelManager::LevelCompleted() {
    levelStarted = false;
    levelCompleted = true;
    levelFailed = false;
    GameManager& manager = Require(GameManager::Instance, "GameManager.Instance");
    ShowOnlyPanel(manager, manager.levelCompletePanel, PanelAsker::OtherComponent);
    // The number is read from the store at this moment, so a SaveLevel made before this call would
    // raise the reported level by one.
    GetWorld().Get<Analytics>().LevelFinished(true, kCompletedScore, std::to_string(manager.GetCurrentLevel()));
}

void LevelManager::LevelFailed() {
    levelStarted = false;
    levelCompleted = false;
    levelFailed = true;
    GameManager& manager = Require(GameManager::Instance, "GameManager.Instance");
    ShowOnlyPanel(manager, manager.levelFailedPanel, PanelAsker::OtherComponent);
    GetWorld().Get<Analytics>().LevelFinished(false, kFailedScore, std::to_string(manager.GetCurrentLevel()));
}

}  // namespace twinhand
