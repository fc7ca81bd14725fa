#pragma once
// Starts the fade that covers the screen and remembers which scene to load when it ends. The
// transition's animation calls FunctionalScript::LoadSceneFade at its end, which loads
// sceneToLoad_Internal. A fresh scene brings a fresh loader, so the remembered index is 0 again.
//
// Awake registers Instance (the last created wins).
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Animator;

class LevelLoader : public Component {
public:
    static inline Weak<LevelLoader> Instance;
    Weak<Animator> transition;     // has the trigger "Start"
    int sceneToLoad_Internal = 0;  // not set in the scene

    void Awake() override;

    // Triggers the fade; the remembered index stays as it is.
    void RestartGame();
    // Remembers index and triggers the fade. An index with no scene logs one warning and neither
    // remembers it nor starts the fade.
    void FadeToScene(int index);
    [[nodiscard]] int GetSceneToLoad() const;
};

}  // namespace twinhand
