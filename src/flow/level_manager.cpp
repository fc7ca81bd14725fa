/*
 * Moves the level between started, completed and failed, and carries each change on to the screen
 * and to analytics. The three methods share one shape and differ in the flag they raise, the panel
 * they show and the event they send. GameManager supplies both the panels and the level number.
 */
#include "flow/level_manager.h"

#include <string>

#include "flow/game_manager.h"
#include "flow/panels.h"
#include "platform/analytics/analytics.h"
#include "platform/core/require.h"
#include "platform/core/world.h"

namespace twinhand {

namespace {

constexpr float kCompletedScore = 1.0f;
constexpr float kFailedScore = 0.0f;

}  // namespace

void LevelManager::Awake() { Instance = this; }

void LevelManager::LevelStarted() {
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
    // The number is read from the settings store at this moment, so SaveLevel has to run after
    // this call for the report to name the level just played.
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
