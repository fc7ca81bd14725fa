/*
 * Plays a controller's state machine on one object by posing that object and its children. Ready
 * binds everything on the first Tick, parameter access or CurrentState call: it fetches the
 * controller, creates one value per parameter and records each target's rest transform. The
 * setters only store values; Tick later reads them through Holds to choose a transition. Poses are
 * computed from the rest transforms rather than from the current ones, so Enter can put the old
 * state's targets back before the next state poses.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animators.h"
#include "engine/content/animator_controller.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"

namespace twinhand {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Follows one name per slash, so "a/b" looks up "a" from root and then "b" from the result. An
// empty path gives root itself, and a name that is not found ends the walk with null.
Transform* FindPath(Transform& root, std::string_view path) {
    Transform* t = &root;
    while (t && !path.empty()) {
        const size_t slash = path.find('/');
        // Without a slash left, slash is npos and substr takes the whole remainder.
        t = t->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return t;
}

}  // namespace

void Animator::OnEnable() {
    // Guards against a second entry in the service's list. Without a service the flag stays false,
    // so a later OnEnable tries again.
    if (registered_) return;
    if (Animators* service = GetWorld().Find<Animators>()) {
        service->Register(*this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (!registered_) return;
    if (Animators* service = GetWorld().Find<Animators>()) service->Unregister(*this);
    registered_ = false;
}

// Tries to bind once. loadTried_ is set before the checks that can fail, so a failure warns once
// and later calls return false at once; a controller name changed after the first call is not
// picked up.
bool Animator::Ready() {
    if (controller_) return true;
    if (loadTried_) return false;
    loadTried_ = true;
    Animators* service = GetWorld().Find<Animators>();
    if (!service) {
        GetWorld().GetLog().Warning("animator: " + Object().Path() +
                                    ": the world has no Animators service; it stays still");
        return false;
    }
    if (controller.empty()) {
        GetWorld().GetLog().Warning("animator: " + Object().Path() + ": no controller set; it stays still");
        return false;
    }
    controller_ = service->Controller(ContentOf(GetWorld()), controller);
    if (!controller_) return false;

    // Values, like targets_ below, are indexed as in the controller, because conditions and
    // channels refer to them by number.
    values_.assign(controller_->parameters.size(), Value{});
    targets_.resize(controller_->targets.size());
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target& t = targets_[i];
        // The rest transform is the one the target has at this first use, not at load. A target
        // that is not found keeps an empty handle, which posing and restoring skip.
        if (Transform* tr = FindPath(GetTransform(), controller_->targets[i])) {
            t.object = &tr->Object();
            t.restPosition = tr->LocalPosition();
            t.restRotation = tr->LocalRotation();
            t.restScale = tr->LocalScale();
        } else {
            GetWorld().GetLog().Warning("animator: " + Object().Path() + ": " + controller_->file + " poses child '" +
                                        controller_->targets[i] + "', which this object does not have");
        }
    }
    state_ = controller_->initial;
    time_ = 0;
    poseTime_ = 0;
    reachedEnd_ = false;
    return true;
}

// Gives the stored value, or null when there is no controller, the name is unknown or the
// parameter has another type. Setters then do nothing and getters return false or zero.
Animator::Value* Animator::Parameter(std::string_view name, int type) {
    if (!Ready()) return nullptr;
    const int p = controller_->FindParameter(name);
    if (p >= 0 && static_cast<int>(controller_->parameters[static_cast<size_t>(p)].second) == type)
        return &values_[static_cast<size_t>(p)];
    // Remembered here too, so a name set every frame costs one compare and no allocation.
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
        // This list belongs to one animator; the service keeps its own, so many animators sharing
        // a controller still give one warning.
        warnedNames_.emplace_back(name);
        if (Animators* service = GetWorld().Find<Animators>())
            service->WarnUnknownParameter(*controller_, name, Object().Path());
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Parameter(name, static_cast<int>(ParameterType::Bool))) v->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Parameter(name, static_cast<int>(ParameterType::Int))) v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Parameter(name, static_cast<int>(ParameterType::Float))) v->f = value;
}
// A trigger shares the b field with bools and stays set until a taken transition consumes it or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, static_cast<int>(ParameterType::Trigger))) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Parameter(name, static_cast<int>(ParameterType::Trigger))) v->b = false;
}
bool Animator::GetBool(std::string_view name) {
    const Value* v = Parameter(name, static_cast<int>(ParameterType::Bool));
    return v && v->b;
}
int Animator::GetInteger(std::string_view name) {
    const Value* v = Parameter(name, static_cast<int>(ParameterType::Int));
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) {
    const Value* v = Parameter(name, static_cast<int>(ParameterType::Float));
    return v ? v->f : 0.0f;
}

std::string_view Animator::CurrentState() {
    return Ready() ? std::string_view(controller_->states[static_cast<size_t>(state_)].name) : std::string_view();
}

void Animator::Tick(float dt) {
    if (!Ready()) return;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    time_ += dt;
    poseTime_ += dt;
    if (!s.loop) {
        // The clock stops at the end, so this test stays true on later ticks; reachedEnd_ keeps
        // the events to one run per entry into the state.
        if (time_ >= s.duration) {
            time_ = s.duration;
            if (!reachedEnd_) {
                reachedEnd_ = true;
                RunEvents(s);
            }
        }
    } else if (s.duration > 0) {
        // One long step can pass the end several times: with a duration of 0.5, a time of 0.3 and
        // a dt of 0.9, time_ goes from 1.2 to 0.7 to 0.2 and the events run twice. The duration
        // test above keeps a zero length from looping for ever.
        while (time_ >= s.duration) {
            time_ -= s.duration;
            reachedEnd_ = true;
            RunEvents(s);
        }
    }
    if (!IsLive()) return;  // an event switched it off
    ApplyPose(s);
    for (size_t i = 0; i < controller_->transitions.size(); ++i) {
        if (!Holds(static_cast<int>(i))) continue;
        const AnimatorTransition& t = controller_->transitions[i];
        // Only the transition being taken uses up its triggers. A trigger tested by a transition
        // that does not hold stays set for a later tick.
        for (const AnimatorCondition& c : t.conditions)
            if (c.op == ConditionOp::IsSet) values_[static_cast<size_t>(c.parameter)].b = false;
        Enter(t.to);
        break;
    }
}

bool Animator::Holds(int index) const {
    const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(index)];
    // A negative from matches whatever state is playing, except the transition's own target;
    // otherwise it would restart that state on each tick while its conditions hold.
    if (t.from >= 0 ? t.from != state_ : t.to == state_) return false;
    // reachedEnd_ stays true until Enter, so in a looping state this passes at any time after the
    // first wrap.
    if (t.exitTime && !reachedEnd_) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const ParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].second;
        // Ints are widened so that Greater and Less share one comparison. Both are strict: against
        // 3, an Int parameter is greater from 4 on.
        const float value = type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.op) {
            case ConditionOp::IsSet: ok = v.b; break;
            case ConditionOp::Equals:
                ok = type == ParameterType::Bool ? v.b == (c.value != 0) : v.i == static_cast<int>(c.value);
                break;
            case ConditionOp::Greater: ok = value > c.value; break;
            case ConditionOp::Less: ok = value < c.value; break;
        }
        // All conditions must hold, so a transition without conditions passes once the state and
        // exit tests do.
        if (!ok) return false;
    }
    return true;
}

void Animator::Enter(int state) {
    // Must come before state_ changes. A target that only the old state moves would otherwise stay
    // where its last pose left it.
    RestorePose(controller_->states[static_cast<size_t>(state_)]);
    state_ = state;
    time_ = 0;
    poseTime_ = 0;
    reachedEnd_ = false;
    // Posing at time zero at once starts the waves at 0 and, in a state with a duration, a fade at
    // its from value, without waiting for the next tick.
    ApplyPose(controller_->states[static_cast<size_t>(state_)]);
}

void Animator::RunEvents(const AnimatorState& state) {
    World& world = GetWorld();
    for (const AnimatorEvent& e : state.events) {
        Component* target = nullptr;
        // The first component in the object's order that matches the type name and has the
        // operation gets the call; an empty component name matches any type. The call is made
        // after this loop, so the operation does not run in the middle of the walk.
        for (const auto& c : Object().Components()) {
            const TypeInfo* type = c->Type();
            if (!type || (!e.component.empty() && type->name != e.component)) continue;
            if (type->FindOperation(e.operation)) {
                target = c.get();
                break;
            }
        }
        if (target)
            world.Invoke(*target, e.operation, e.argument);
        else
            world.GetLog().Warning("animator: " + Object().Path() + ": the end of state '" + state.name + "' in " +
                                   controller_->file + " calls '" + e.operation + "', which no component" +
                                   (e.component.empty() ? std::string() : " " + e.component) + " of this object has");
    }
}

void Animator::ApplyPose(const AnimatorState& state) {
    // poseTime_ does not wrap with the state, so waves run on smoothly across a loop. Frequency is
    // in cycles per second: at 2, a wave peaks after 0.125 s.
    const float phase = kTwoPi * poseTime_;
    for (int index : state.moved) {
        Target& target = targets_[static_cast<size_t>(index)];
        GameObject* o = target.object.Get();
        if (!o) continue;
        // Starting from rest each time keeps offsets from piling up over frames. Several channels
        // on one target combine in the order of state.pose, which matters for rotations.
        Vec3 position = target.restPosition;
        Quat rotation = target.restRotation;
        Vec3 scale = target.restScale;
        for (const PoseChannel& ch : state.pose) {
            if (ch.target != index) continue;
            const float wave = std::sin(phase * ch.frequency);
            switch (ch.kind) {
                case PoseKind::Bob: position += ch.axis * (ch.amplitude * wave); break;
                case PoseKind::Sway:
                    rotation = rotation * glm::angleAxis(glm::radians(ch.amplitude * wave), ch.axis);
                    break;
                case PoseKind::Spin:
                    // Speed is in degrees per second, so 90 gives half a turn after 2 s.
                    rotation = rotation * glm::angleAxis(glm::radians(ch.speed * poseTime_), ch.axis);
                    break;
                case PoseKind::Squash: {
                    const float s = ch.amplitude * wave;
                    // The sides give way by half of what the height gains: s = 0.2 scales by 0.9,
                    // 1.2, 0.9.
                    scale *= Vec3(1 - s / 2, 1 + s, 1 - s / 2);
                    break;
                }
                case PoseKind::Fade: break;
            }
        }
        o->transform.SetLocalPosition(position);
        o->transform.SetLocalRotation(rotation);
        o->transform.SetLocalScale(scale);
    }
    for (const PoseChannel& ch : state.pose) {
        if (ch.kind != PoseKind::Fade) continue;
        Target& target = targets_[static_cast<size_t>(ch.target)];
        GameObject* o = target.object.Get();
        if (!o) continue;
        // Fades follow time_, so they start over when a state loops and hold their end value when
        // it does not. Fading from 1 to 0 over 2 s gives k = 0.25 and an opacity of 0.75 after 0.5
        // s. A zero duration goes straight to the end value.
        const float k = state.duration > 0 ? std::min(time_ / state.duration, 1.0f) : 1.0f;
        if (auto* fadeable = o->GetComponent<AnimatorPoseTarget>()) {
            fadeable->SetAnimatedOpacity(ch.from + (ch.to - ch.from) * k);
        } else if (!target.warned) {
            target.warned = true;
            GetWorld().GetLog().Warning("animator: " + o->Path() + ": " + controller_->file +
                                        " fades it, but it has no component that takes an opacity");
        }
    }
}

// Puts back transforms only; an opacity set by a fade stays until something else sets it.
void Animator::RestorePose(const AnimatorState& state) {
    for (int index : state.moved) {
        const Target& target = targets_[static_cast<size_t>(index)];
        if (GameObject* o = target.object.Get()) {
            o->transform.SetLocalPosition(target.restPosition);
            o->transform.SetLocalRotation(target.restRotation);
            o->transform.SetLocalScale(target.restScale);
        }
    }
}

}  // namespace twinhand
