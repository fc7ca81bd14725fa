#pragma once
// The level complete panel. Its opening (Start, when LevelManager first shows the panel) shows the
// reward, optionally turns the award image and advances the character unlock fill, and fades the
// panel in over 0.2 s. NextButton pays once per scene: it starts the coin volley (in mode
// nextButton), advances the stored level, adds the reward and 1.5 s later fades to scene 0.
//
// Unlock fill: "LastSkinUnlock" picks the character of unlockImages being unlocked and
// "LastUnlockFill" holds its fill. Each completed level adds 1 / levelGapsToUnlock (a fill of 0.95
// or more counts as full); a full character advances the index, resets the fill and bulges the
// image. Once every character is unlocked the block (unlockGO) is hidden and nothing is stored.
#include <vector>

#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace twinhand {

class CanvasGroup;
class CoinsReward;
class Image;
class Text;

// Who starts the coin volley, and how long the unlock fill waits before it moves.
enum class AnimateOpotions {
    starting = 0,    // the CoinsReward starts itself when shown; the fill waits 2 s
    nextButton = 1,  // NextButton starts it; the fill waits 1 s
};

class LevelCompletePanelController : public Component {
public:
    Weak<GameObject> panelGO;
    Weak<GameObject> nextButtonGO;  // hidden while the unlock fill runs
    Weak<Text> rewardText;
    int rewardCash = 20;
    int rewardPerCashLevel = 0;          // coins added to rewardCash per cash upgrade level
    int rewardPerKillPerScoreLevel = 0;  // coins per enemy killed in the level, per score upgrade level
    Weak<CanvasGroup> canvasGroup;
    int multiplier = 1;  // payout factor; never changed by the game
    bool includeAwardImage = false;
    Weak<GameObject> awardImage;
    float awardRotationSpeed = 30;  // degrees per second about the local z axis
    Weak<CoinsReward> cashAnimator;
    AnimateOpotions animateIn = AnimateOpotions::nextButton;
    bool includeUnlockable = false;
    Weak<GameObject> unlockGO;
    Weak<Image> blackBG;    // the character behind the fill, as its unfilled background
    Weak<Image> fillImage;  // the character drawn filled to the unlock fraction
    std::vector<Sprite> unlockImages;
    float fillSpeed = 5;  // fill fraction per second
    int levelGapsToUnlock = 3;
    Weak<Text> percentText;
    bool nextPressed = false;  // run time: set by the first press, never cleared

    void Start() override;

    // The first press pays and moves on; later presses do nothing.
    void NextButton();

private:
    // rewardCash, plus rewardPerCashLevel per cash upgrade level, plus rewardPerKillPerScoreLevel
    // per kill of the level (LevelManager.kills) per score upgrade level.
    [[nodiscard]] int Reward();
    void SetPanel();
    void SetUnlockPanel();
    void AnimateImage(int imageIndex);
    void SetCharacterUnlock();
    void BulgeImage();
    Routine LerpCanvasGroup();
    Routine FillImageCr(float lastFill);
    Routine RotateAwardImage();
    Routine BulgeImageCr();
    Routine LoadNextScene();
};

}  // namespace twinhand
