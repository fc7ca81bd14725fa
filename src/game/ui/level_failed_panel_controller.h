#pragma once
// The level failed panel: fades in over 0.2 s when it is first shown (LevelManager shows it on
// failure) and offers retry, which replays the same stored level behind the scene fade.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace twinhand {

class CanvasGroup;

class LevelFailedPanelController : public Component {
public:
    Weak<CanvasGroup> canvasGroup;

    // Starts the fade-in; its first step runs in this frame.
    void Start() override;

    // LevelLoader::RestartGame; stores nothing. Pressing again during the fade fades again.
    void TapToRetryButton();

private:
    Routine LerpCanvasGroup();
};

}  // namespace twinhand
