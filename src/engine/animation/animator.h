#pragma once
// The animation controller of one object: named bool, int, float and trigger parameters drive
// the state machine of a controller file (content/animators/<controller>.json, see
// animator_controller.h), taken from the world's content library. The Animators service ticks every live animator once
// per frame, in the frame's animator step: state time advances, end events run, the state's pose is applied, then at
// most one transition is taken (the first in authored order whose conditions hold).
//
// A parameter name the controller lacks is ignored with one warning per name and controller.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

struct AnimatorController;
struct AnimatorState;

// Implemented by components whose opacity a "fade" pose may drive (a panel group, a sprite).
class AnimatorPoseTarget {
public:
    virtual ~AnimatorPoseTarget() = default;
    virtual void SetAnimatedOpacity(float opacity) = 0;
};

class Animator : public Component {
public:
    std::string controller;  // name under content/animators/, without ".json"

    void OnEnable() override;
    void OnDisable() override;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool GetBool(std::string_view name);
    [[nodiscard]] int GetInteger(std::string_view name);
    [[nodiscard]] float GetFloat(std::string_view name);

    // Bindable: a trigger by name (buttons, animation events), and switching the animator off.
    void Trigger(const std::string& name) { SetTrigger(name); }
    void Disable() { SetEnabled(false); }

    // The playing state's name ("" without a controller) and its time in seconds.
    [[nodiscard]] std::string_view CurrentState();
    [[nodiscard]] float StateTime() const { return time_; }

    // One step of the state machine; called by the Animators service.
    void Tick(float dt);

private:
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    struct Target {
        Weak<GameObject> object;
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 restScale{1};
        bool warned = false;
    };
    // Finds the controller and binds its targets on first use; false when there is none.
    bool Ready();
    Value* Parameter(std::string_view name, int type);
    void Enter(int state);
    void RunEvents(const AnimatorState& state);
    void ApplyPose(const AnimatorState& state);
    void RestorePose(const AnimatorState& state);
    [[nodiscard]] bool Holds(int transition) const;

    const AnimatorController* controller_ = nullptr;
    bool loadTried_ = false;
    bool registered_ = false;
    int slot_ = -1;  // index in the Animators service's list while registered
    friend class Animators;
    std::vector<Value> values_;
    std::vector<Target> targets_;
    std::vector<std::string> warnedNames_;
    int state_ = 0;
    float time_ = 0;      // within the state, clamped to its end (wrapping when it loops)
    float poseTime_ = 0;  // since the state was entered, for the pose's waves
    bool reachedEnd_ = false;
};

}  // namespace twinhand
