/*
 * Binds text names to the fields and methods of the flow components, one chained registration per
 * type. A field is bound through a member pointer and an operation through a method pointer, so
 * the registry can reach both by name. The names are separate strings: renaming a C++ member
 * leaves its registered name as it was, and content keeps using that name.
 */
#include "game/flow/flow_types.h"

#include "engine/animation/animator.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/effects/particle_effect.h"
#include "engine/ui/text.h"
#include "game/flow/finishing_line.h"
#include "game/flow/functional_script.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_over_check.h"
#include "game/flow/level_check_note.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "game/flow/remove_player.h"

namespace twinhand {

namespace {
// The game plays one of the levels on every scene load: a game without levels has nothing to play.
std::string CheckLevels(const Json& fields) { return RequireEntries(fields, "levels"); }
}  // namespace

// The static Instance pointers are left out of the bindings, because each component sets its own
// in Awake.
void RegisterFlowTypes(TypeRegistry& registry) {
    // The one registration with a check. CheckLevels looks at "levels" because GetLoopedLevelInt
    // takes a remainder by the size of that list. The getters GetCurrentLevel and GetCoins are not
    // operations; only methods that act are bound.
    registry.Component<GameManager>("GameManager")
        .Field("startPanel", &GameManager::startPanel)
        .Field("inGamePanel", &GameManager::inGamePanel)
        .Field("levelCompletePanel", &GameManager::levelCompletePanel)
        .Field("levelFailedPanel", &GameManager::levelFailedPanel)
        .Field("coinsTexts", &GameManager::coinsTexts)
        .Field("levelTexts", &GameManager::levelTexts)
        .Field("levels", &GameManager::levels)
        .Field("finishingLineEffect", &GameManager::finishingLineEffect)
        .Field("tutorialHand", &GameManager::tutorialHand)
        .Field("refreshPanel", &GameManager::refreshPanel)
        .Check(CheckLevels)
        .Operation("IncreaseTotalCoinsBy", &GameManager::IncreaseTotalCoinsBy)
        .Operation("DecreaseTotalCoinsBy", &GameManager::DecreaseTotalCoinsBy)
        .Operation("SetCoinsText", &GameManager::SetCoinsText)
        .Operation("SetLevelText", &GameManager::SetLevelText)
        .Operation("VibrateWithAmountAs", &GameManager::VibrateWithAmountAs)
        .Operation("SaveLevel", &GameManager::SaveLevel)
        .Operation("PlaySound", &GameManager::PlaySound)
        .Operation("TapToPlay", &GameManager::TapToPlay)
        .Operation("HidePannel", &GameManager::HidePannel)
        .Operation("PlayEffect", &GameManager::PlayEffect)
        .Operation("PlayAgain", &GameManager::PlayAgain);

    // The flags are state, not content.
    registry.Component<LevelManager>("LevelManager")
        .Operation("LevelStarted", &LevelManager::LevelStarted)
        .Operation("LevelCompleted", &LevelManager::LevelCompleted)
        .Operation("LevelFailed", &LevelManager::LevelFailed);

    // Both flags start as false, the stricter setting: an idle win counts as too easy and late
    // enemies draw a warning until the note says otherwise.
    registry.Component<LevelCheck>("LevelCheck")
        .Field("idlePlayerMayWin", &LevelCheck::idlePlayerMayWin)
        .Field("rushToFinish", &LevelCheck::rushToFinish);

    // These three have nothing to bind. The first two work through OnTriggerEnter alone, and
    // RemovePlayer adds no members to Component.
    registry.Component<FinishingLine>("FinishingLine");
    registry.Component<GameOverCheck>("GameOverCheck");
    registry.Component<RemovePlayer>("RemovePlayer");

    // sceneToLoad_Internal is set only at run time.
    registry.Component<LevelLoader>("LevelLoader")
        .Field("transition", &LevelLoader::transition)
        .Operation("RestartGame", &LevelLoader::RestartGame)
        .Operation("FadeToScene", &LevelLoader::FadeToScene);

    // The operations act on the component's own object or world, so there are no fields to fill
    // in; LoadSceneOfIndex is the one that takes an argument.
    registry.Component<FunctionalScript>("FunctionalScript")
        .Operation("LoadSceneOfIndex", &FunctionalScript::LoadSceneOfIndex)
        .Operation("RestartScene", &FunctionalScript::RestartScene)
        .Operation("LoadSceneFade", &FunctionalScript::LoadSceneFade)
        .Operation("SetThisInactive", &FunctionalScript::SetThisInactive)
        .Operation("DisableAnimator", &FunctionalScript::DisableAnimator)
        .Operation("DestroyThis", &FunctionalScript::DestroyThis);
}

}  // namespace twinhand
