/*
 * Small actions on the component's own object or world; LoadSceneFade is the second half of
 * LevelLoader's fade and loads the index FadeToScene left there, or 0 when only RestartGame ran on
 * a fresh loader.
 */
#include "game/flow/functional_script.h"

#include "engine/animation/animator.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "game/flow/level_loader.h"

namespace twinhand {

void FunctionalScript::LoadSceneOfIndex(int index) { GetWorld().LoadScene(index); }

void FunctionalScript::RestartScene() { GetWorld().LoadScene(GetWorld().ActiveSceneIndex()); }

void FunctionalScript::LoadSceneFade() {
    GetWorld().LoadScene(Require(LevelLoader::Instance, "LevelLoader.Instance").sceneToLoad_Internal);
}

void FunctionalScript::SetThisInactive() { Object().SetActive(false); }

void FunctionalScript::DisableAnimator() {
    Require(Object().GetComponent<Animator>(), "Animator on this object").SetEnabled(false);
}

void FunctionalScript::DestroyThis() { GetWorld().Destroy(Object()); }

}  // namespace twinhand
