#pragma once
// Internal: what each kind of tween reads when it begins and writes as it plays. One switch on
// the kind, no virtual call per tween.
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/tween/tween_record.h"

namespace twinhand::tween_detail {

// Progress within the current leg of a tween with a length, at u >= 0 seconds after the delay:
// 0..1, reversed on the way back of a yoyo, 1 on the last leg once every leg is played.
[[nodiscard]] inline float TimedLegProgress(const Hot& r, float u) {
    const float x = u * r.invDuration;
    if (x < 1) return x;  // the first leg, where most tweens are
    // The second leg (the way back of a yoyo) without the conversions to and from an integer.
    std::int64_t leg = x < 2 ? 1 : static_cast<std::int64_t>(x);
    float t = x - static_cast<float>(leg);
    if (!r.Endless() && leg >= r.loops) {
        leg = r.loops - 1;
        t = 1;
    }
    return r.loopType == LoopType::Yoyo && (leg & 1) ? 1 - t : t;
}

// The same for any tween; one without a length is at its end (at its start after an even
// number of yoyo legs).
[[nodiscard]] inline float LegProgress(const Hot& r, float u) {
    if (!(r.duration > 0)) return r.loopType == LoopType::Yoyo && !r.Endless() && r.loops % 2 == 0 ? 0 : 1;
    return TimedLegProgress(r, u);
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
inline Quat Turn(const float* from, const float* to, float p) { return glm::slerp(LoadQuat(from), LoadQuat(to), p); }

// v with one axis replaced, built by selects: writing v[axis] through memory stalls the load
// that passes v on.
inline Vec3 WithAxis(Vec3 v, std::uint8_t axis, float value) {
    return {axis == 0 ? value : v.x, axis == 1 ? value : v.y, axis == 2 ? value : v.z};
}

// Height above the straight path: `jumps` parabolic hops over the eased progress.
inline float Hop(const Record& r, float p) {
    if (r.jumps <= 0) return 0;
    const float phase = std::fmin(std::fmax(p, 0.0f), 1.0f) * static_cast<float>(r.jumps);
    const float u = phase - std::floor(phase);
    return r.height * 4 * u * (1 - u);
}

// The world position without rebuilding the object's own matrix, which the tween's last write
// made stale: a root's is its local position, a child's comes from the parent's cached matrix.
inline Vec3 WorldPosition(const Transform& t) {
    return t.Parent() ? t.Parent()->TransformPoint(t.LocalPosition()) : t.LocalPosition();
}

}  // namespace apply_detail

// Captures the start value from the target. The target must be alive.
inline void Begin(Hot& h, const Record& r) {
    using namespace apply_detail;
    switch (h.kind) {
        case Kind::Move:
        case Kind::Jump: Store3(h.from, h.place.transform->Position()); break;
        case Kind::MoveAxis: h.from[0] = WorldPosition(*h.place.transform)[h.axis]; break;
        case Kind::LocalMove:
        case Kind::LocalJump: Store3(h.from, h.place.transform->LocalPosition()); break;
        case Kind::LocalMoveAxis: h.from[0] = h.place.transform->LocalPosition()[h.axis]; break;
        case Kind::Rotate: StoreQuat(h.from, h.place.transform->Rotation()); break;
        case Kind::LocalRotate: StoreQuat(h.from, h.place.transform->LocalRotation()); break;
        case Kind::Scale: Store3(h.from, h.place.transform->LocalScale()); break;
        case Kind::ScaleAxis: h.from[0] = h.place.transform->LocalScale()[h.axis]; break;
        case Kind::Float: h.from[0] = r.access.f.get(*h.place.object); break;
        case Kind::Color: {
            const Color c = r.access.c.get(*h.place.object);
            h.from[0] = c.r;
            h.from[1] = c.g;
            h.from[2] = c.b;
            h.from[3] = c.a;
            break;
        }
        case Kind::Value:
        case Kind::Sequence: break;
    }
}

// The kinds that cost more than a local write (world moves, turns, jumps, colours), out of line
// so that Apply stays small enough to inline into the walk.
void ApplyCostly(const Hot& h, Record& r, float p);

// Writes the value at eased progress p (0: start, 1: end; eases may overshoot) to the target,
// which must be alive.
inline void Apply(const Hot& h, Record& r, float p) {
    using namespace apply_detail;
    switch (h.kind) {
        case Kind::LocalMove: h.place.transform->SetLocalPosition(Mix3(h.from, h.to, p)); break;
        case Kind::LocalMoveAxis: {
            Transform& t = *h.place.transform;
            t.SetLocalPosition(WithAxis(t.LocalPosition(), h.axis, Mix(h.from[0], h.to[0], p)));
            break;
        }
        case Kind::Scale: h.place.transform->SetLocalScale(Mix3(h.from, h.to, p)); break;
        case Kind::ScaleAxis: {
            Transform& t = *h.place.transform;
            t.SetLocalScale(WithAxis(t.LocalScale(), h.axis, Mix(h.from[0], h.to[0], p)));
            break;
        }
        case Kind::Float: r.access.f.set(*h.place.object, Mix(h.from[0], h.to[0], p)); break;
        case Kind::Value: r.value = Mix(h.from[0], h.to[0], p); break;
        case Kind::Move:
        case Kind::MoveAxis:
        case Kind::Rotate:
        case Kind::LocalRotate:
        case Kind::Jump:
        case Kind::LocalJump:
        case Kind::Color: ApplyCostly(h, r, p); break;
        case Kind::Sequence: break;  // sequences place their members instead
    }
}

}  // namespace twinhand::tween_detail
