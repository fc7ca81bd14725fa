#pragma once
// Scale animations of a menu button, all optional:
//   sizeAnimate  a slow pulse at rest (base + sin(angle) x animateDistance), and a press that moves
//                buttonGO's scale to clickedSize at buttonMoveSpeed and a release that moves it
//                back to the scale it had at the press, after which the pulse resumes from the
//                same phase. Without it a press or release sets the scale at once.
//   wave         a follow that eases this element's own scale towards lerpValue (uniform).
// The latest press or release wins: it replaces a press or release animation still moving.
// The pulse and the follow run from Start until the object is deactivated.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace twinhand {

class RectTransform;

class ButtonAnimation : public Component {
public:
    bool sizeAnimate = false;
    Vec3 startSize{0};             // the rest scale
    Vec3 clickedSize{0};           // the pressed scale
    Weak<RectTransform> buttonGO;  // this element when unset
    Vec3 currentSize{0};           // where a release returns to: the pulse's scale at the press
    float animateDistance = 0.1f;
    float animateSpeed = 1;     // radians per second
    float angle = 0;            // run time: pulse phase
    bool animating = false;     // run time: the pulse runs
    float buttonMoveSpeed = 1;  // scale units per second
    bool wave = false;
    float lerpSpeed = 2;  // per second
    float lerpValue = 0;  // run time: target of the follow

    void Start() override;

    // Bound to the button's press (true) and release (false).
    void SetButtonClicked(bool clicked);
    // Sets the follow's target: clickedSize.x when clicked, else startSize.x.
    void LerpButtonClicked(bool clicked);

private:
    Routine SizeAnimate();
    Routine WaveCr();
    Routine MoveButton(bool clicked);
    [[nodiscard]] Transform& ButtonTransform() const;

    int moveRun_ = 0;  // the press or release animation allowed to run; older ones stop
};

}  // namespace twinhand
