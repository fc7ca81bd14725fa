#pragma once
// The buttons of the start panel: play, settings and shop. Bound to UI buttons in the scene;
// nothing in the game calls them.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class StartPanelController : public Component {
public:
    Weak<GameObject> settingsPanel;

    // Fades the start screen out and starts the level (GameManager::TapToPlay).
    void TapToPlayButton();
    void SettingsButton();
    // The shop is not built: the button does nothing.
    void ShopButton();
};

}  // namespace twinhand
