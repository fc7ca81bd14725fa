#pragma once
// Internal: what each kind of tween reads when it begins and writes as it plays. One switch on
// the kind, no virtual call per tween.
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/tween/tween_record.h"

namespace twinhand::tween_detail {

// Progress within the current leg at u >= 0 seconds after the delay: 0..1, reversed on the way
// back of a yoyo, 1 on the last leg once every leg is played.
[[nodiscard]] inline float LegProgress(const Record& r, float u) {
    if (!(r.duration > 0)) return r.loopType == LoopType::Yoyo && !r.Endless() && r.loops % 2 == 0 ? 0 : 1;
    const float x = u * r.invDuration;
    if (x < 1) return x;  // the first leg, where most tweens are
    auto leg = static_cast<std::int64_t>(x);
    float t = x - static_cast<float>(leg);
    if (!r.Endless() && leg >= r.loops) {
        leg = r.loops - 1;
        t = 1;
    }
    return r.loopType == LoopType::Yoyo && (leg & 1) ? 1 - t : t;
}

namespace apply_detail {

// Exact at both ends (a * 0 + b * 1 == b), so a finished tween lands on its end value.
inline float Mix(float a, float b, float p) { return a * (1 - p) + b * p; }

inline Vec3 Mix3(const float* a, const float* b, float p) {
    return {Mix(a[0], b[0], p), Mix(a[1], b[1], p), Mix(a[2], b[2], p)};
}

inline void Store3(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline void StoreQuat(float* out, const Quat& q) {
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
}

inline Quat LoadQuat(const float* q) { return Quat(q[0], q[1], q[2], q[3]); }

// Slerp along the shorter arc that, unlike SlerpClamped, follows overshooting eases past the end.
inline Quat Turn(const float* from, const float* to, float p) {
    return glm::slerp(LoadQuat(from), LoadQuat(to), p);
}

// Height above the straight path: `jumps` parabolic hops over the eased progress.
inline float Hop(const Record& r, float p) {
    if (r.jumps <= 0) return 0;
    const float phase = std::fmin(std::fmax(p, 0.0f), 1.0f) * static_cast<float>(r.jumps);
    const float u = phase - std::floor(phase);
    return r.height * 4 * u * (1 - u);
}

inline GameObject& Object(Record& r) { return *static_cast<GameObject*>(r.target.Get()); }

// The world position without rebuilding the object's own matrix, which the tween's last write
// made stale: a root's is its local position, a child's comes from the parent's cached matrix.
inline Vec3 WorldPosition(const Transform& t) {
    return t.Parent() ? t.Parent()->TransformPoint(t.LocalPosition()) : t.LocalPosition();
}

}  // namespace apply_detail

// Captures the start value from the target. The target must be alive.
inline void Begin(Record& r) {
    using namespace apply_detail;
    switch (r.kind) {
        case Kind::Move:
        case Kind::Jump: Store3(r.from, Object(r).transform.Position()); break;
        case Kind::MoveAxis: r.from[0] = WorldPosition(Object(r).transform)[r.axis]; break;
        case Kind::LocalMove:
        case Kind::LocalJump: Store3(r.from, Object(r).transform.LocalPosition()); break;
        case Kind::LocalMoveAxis: r.from[0] = Object(r).transform.LocalPosition()[r.axis]; break;
        case Kind::Rotate: StoreQuat(r.from, Object(r).transform.Rotation()); break;
        case Kind::LocalRotate: StoreQuat(r.from, Object(r).transform.LocalRotation()); break;
        case Kind::Scale: Store3(r.from, Object(r).transform.LocalScale()); break;
        case Kind::ScaleAxis: r.from[0] = Object(r).transform.LocalScale()[r.axis]; break;
        case Kind::Float: r.from[0] = r.access.f.get(*r.target.Get()); break;
        case Kind::Color: {
            const Color c = r.access.c.get(*r.target.Get());
            r.from[0] = c.r;
            r.from[1] = c.g;
            r.from[2] = c.b;
            r.from[3] = c.a;
            break;
        }
        case Kind::Value:
        case Kind::Sequence: break;
    }
}

// Writes the value at eased progress p (0: start, 1: end; eases may overshoot) to target, the
// live target of r (nullptr for Value tweens and sequences).
inline void Apply(Record& r, Trackable* target, float p) {
    using namespace apply_detail;
    switch (r.kind) {
        case Kind::Move: static_cast<GameObject*>(target)->transform.SetPosition(Mix3(r.from, r.to, p)); break;
        case Kind::MoveAxis: {
            Transform& t = static_cast<GameObject*>(target)->transform;
            Vec3 v = WorldPosition(t);
            v[r.axis] = Mix(r.from[0], r.to[0], p);
            t.SetPosition(v);
            break;
        }
        case Kind::LocalMove: static_cast<GameObject*>(target)->transform.SetLocalPosition(Mix3(r.from, r.to, p)); break;
        case Kind::LocalMoveAxis: {
            Transform& t = static_cast<GameObject*>(target)->transform;
            Vec3 v = t.LocalPosition();
            v[r.axis] = Mix(r.from[0], r.to[0], p);
            t.SetLocalPosition(v);
            break;
        }
        case Kind::Rotate: static_cast<GameObject*>(target)->transform.SetRotation(Turn(r.from, r.to, p)); break;
        case Kind::LocalRotate: static_cast<GameObject*>(target)->transform.SetLocalRotation(Turn(r.from, r.to, p)); break;
        case Kind::Scale: static_cast<GameObject*>(target)->transform.SetLocalScale(Mix3(r.from, r.to, p)); break;
        case Kind::ScaleAxis: {
            Transform& t = static_cast<GameObject*>(target)->transform;
            Vec3 v = t.LocalScale();
            v[r.axis] = Mix(r.from[0], r.to[0], p);
            t.SetLocalScale(v);
            break;
        }
        case Kind::Jump:
        case Kind::LocalJump: {
            Vec3 v = Mix3(r.from, r.to, p);
            v.y += Hop(r, p);
            Transform& t = static_cast<GameObject*>(target)->transform;
            if (r.kind == Kind::Jump) t.SetPosition(v);
            else t.SetLocalPosition(v);
            break;
        }
        case Kind::Float: r.access.f.set(*target, Mix(r.from[0], r.to[0], p)); break;
        case Kind::Color:
            r.access.c.set(*target, Color{Mix(r.from[0], r.to[0], p), Mix(r.from[1], r.to[1], p), Mix(r.from[2], r.to[2], p),
                                          Mix(r.from[3], r.to[3], p)});
            break;
        case Kind::Value: r.value = Mix(r.from[0], r.to[0], p); break;
        case Kind::Sequence: break;  // sequences place their members instead
    }
}

inline void Apply(Record& r, float p) { Apply(r, r.target.Get(), p); }

}  // namespace twinhand::tween_detail
