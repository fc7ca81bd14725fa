#include "game/flow/level_loader.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/require.h"
#include "engine/core/world.h"

namespace twinhand {

namespace {

constexpr const char* kFadeTrigger = "Start";

}  // namespace

void LevelLoader::Awake() { Instance = this; }

void LevelLoader::RestartGame() { Require(transition, "transition").SetTrigger(kFadeTrigger); }

void LevelLoader::FadeToScene(int index) {
    // Checked before the fade starts: an unknown index would otherwise cover the screen and then
    // load nothing, leaving the player behind a finished fade.
    if (!GetWorld().HasScene(index)) {
        GetWorld().GetLog().Warning(Object().Path() + ": LevelLoader: no scene with build index " +
                                    std::to_string(index) +
                                    " in the scene index; add it to content/scenes/index.json. No fade started");
        return;
    }
    Animator& fade = Require(transition, "transition");
    sceneToLoad_Internal = index;
    fade.SetTrigger(kFadeTrigger);
}

int LevelLoader::GetSceneToLoad() const { return sceneToLoad_Internal; }

}  // namespace twinhand
