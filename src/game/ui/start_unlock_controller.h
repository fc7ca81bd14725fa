#pragma once
// The unlock bar of the start screen. Every set-up (Start, once per scene load: launch, retry or
// next level) fills one more segment of the current step, stored as "LastProg" within step
// "LastAcc". The set-up after a full step unlocks the next item: the bar moves on to the next
// step (that set-up already counts as its first segment) and the popup shows the unlocked item
// with its name and a turning award. Once every step is unlocked the bar stays full on the last
// step, the left picture shows the last item and the right one completeSprite in full colour (the
// last item when none is given), no popup opens and nothing more is stored. The segments of a step
// are laid out centred on the bar, at the spacing of the first two, whatever the step's length.
#include <string>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace twinhand {

class Image;
class Text;

// One unlockable item of the start screen.
struct Displays {
    Sprite displaySprite;
    std::string name;

    [[nodiscard]] const Sprite& DisplaySprite() const { return displaySprite; }
    [[nodiscard]] const std::string& Name() const { return name; }
};

class StartUnlockController : public Component {
public:
    std::vector<Weak<GameObject>> progresses;  // segments in order; child 0 is the filled mark
    std::vector<Displays> progressDisplays;    // entry 0: the item the player starts with
    std::vector<int> levelwiseGaps;            // segments per step (index "LastAcc")
    Weak<Image> leftImage;                     // the current item
    Weak<Image> rightImage;                    // the next item
    Weak<GameObject> popupGO;
    Weak<Image> popupDisplayImage;
    Weak<Text> popupNameText;
    Weak<GameObject> popupAwardGO;
    float awardRotationSpeed = -30;  // degrees per second about the award's local z axis
    Sprite completeSprite;           // the right picture once everything is unlocked

    void Start() override;

    // Closes the unlock popup; the bar stays as drawn.
    void PopupClaimButton();

private:
    void SetupProgress();
    // Moves on from step a to the next, draws it, and shows the popup of the item just unlocked.
    void IncrementAcc(int a);
    void SetupPopup(int lastAcc);
    // Draws the last step full after everything is unlocked.
    void ShowCompleted();
    Routine RotateAwardImage();
    // Places the first count segments side by side, centred where the authored ones are.
    void CentreSegments(int count);

    bool measured_ = false;
    float segmentSpacing_ = 0, barCentre_ = 0;  // from the authored places of the segments
};

}  // namespace twinhand
