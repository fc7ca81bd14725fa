#pragma once
// The game manager of the loaded scene: owns the four panels, the coin and level labels, the
// level objects, the finishing-line effects and the tutorial hand, and is the one entry point for
// reading and changing the coin total and level number (always through the settings store, never
// cached), playing a named sound effect and vibrating the device.
//
// Awake registers Instance (the last created wins). Start prepares the start screen: panels,
// labels, the level object picked by the stored level, and the tutorial hand's sway.
// Its scene object is also the parent of death effects created by other components.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Text;
class ParticleEffect;

class GameManager : public Component {
public:
    Weak<GameObject> startPanel;
    Weak<GameObject> inGamePanel;
    Weak<GameObject> levelCompletePanel;
    Weak<GameObject> levelFailedPanel;
    std::vector<Weak<Text>> coinsTexts;
    std::vector<Weak<Text>> levelTexts;
    std::vector<Weak<GameObject>> levels;  // one root per authored level, in play order
    static inline Weak<GameManager> Instance;
    std::vector<Weak<ParticleEffect>> finishingLineEffect;
    Weak<GameObject> tutorialHand;  // optional; its parent carries a CanvasGroup
    Weak<GameObject> refreshPanel;  // carries a CanvasGroup, faded in when play begins

    void Awake() override;
    void Start() override;

    [[nodiscard]] int GetCurrentLevel();
    [[nodiscard]] int GetCoins();
    // Saturates at the largest int rather than overflowing.
    void IncreaseTotalCoinsBy(int amount);
    // Never stores less than 0.
    void DecreaseTotalCoinsBy(int amount);
    void SetCoinsText();
    void SetLevelText();
    // Vibrates unless "VibStorer" is exactly 1.
    void VibrateWithAmountAs(int amount);
    // Advances the stored level by one (saturating); the labels keep their value until the next load.
    void SaveLevel();
    // Hands the name to the sound registry unless "SFXStorer" is exactly 1.
    void PlaySound(const std::string& soundName);
    void TapToPlay();
    void HidePannel();
    void PlayEffect();
    // Reloads the active scene at once, without the fade.
    void PlayAgain();

private:
    // Index into levels for the stored level, wrapping around; only called with levels non-empty.
    [[nodiscard]] int GetLoopedLevelInt();
};

}  // namespace twinhand
