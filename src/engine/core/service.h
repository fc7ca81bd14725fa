#pragma once
// Services and systems a World runs (physics, tweens, animators, audio, the settings store, the
// renderer...). Each takes part in the frame phases it overrides; phases run in the order the
// services were added (one added during a phase takes part from that phase on). Components reach
// a service through their world: GetWorld().Get<Tweens>().
namespace twinhand {

class GameObject;

class Service {
public:
    virtual ~Service() = default;
    // Physics step, after the FixedUpdate hooks of the step: move bodies, find and deliver contacts.
    virtual void OnPhysicsStep(float /*step*/) {}
    // After the frame's Start hooks, before its Update hooks.
    virtual void OnUpdate(float /*dt*/) {}
    // After the routine step of the frame.
    virtual void OnTweens(float /*dt*/) {}
    virtual void OnAnimators(float /*dt*/) {}
    // After LateUpdate: draw what the frame left.
    virtual void OnRender() {}
};

}  // namespace twinhand
