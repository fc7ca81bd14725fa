#pragma once
// Small actions for UI events and animation events; nothing in the game calls them directly.
// Scene loads take effect at the start of the next frame; an index with no scene logs one warning
// and loads nothing.
#include "engine/core/component.h"

namespace twinhand {

class FunctionalScript : public Component {
public:
    void LoadSceneOfIndex(int index);
    // Loads the active scene's build index again.
    void RestartScene();
    // Loads the index remembered by LevelLoader::Instance (the end of the fade).
    void LoadSceneFade();
    void SetThisInactive();
    void DisableAnimator();
    void DestroyThis();
};

}  // namespace twinhand
