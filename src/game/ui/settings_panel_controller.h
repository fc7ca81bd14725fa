#pragma once
// The settings panel: shows and flips the vibration, music and sound-effects toggles, stored as
// "VibStorer", "MusicStorer" and "SFXStorer" (0 on, anything else off; the buttons store 0 or 1).
//
// Start (the first time the panel is shown in a scene) fills the three labels; after that only the
// buttons change them, so reopening the panel keeps them as the buttons left them.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Text;

class SettingsPanelController : public Component {
public:
    Weak<Text> vibrationText;
    Weak<Text> musicText;
    Weak<Text> SFXText;

    void Start() override;

    void VibrationButton();
    void MusicButton();
    void SFXButton();
    // Hides the settings panel, which is this component's own object.
    void CrossButton();

private:
    void RefreshPanel();
};

}  // namespace twinhand
