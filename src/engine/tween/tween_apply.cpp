/*
 * Writes one eased sample for the kinds whose setters cost more than a local store, mixing the
 * start captured by Begin with the end value. Apply forwards to it after the caller has checked
 * that the target is alive.
 */
#include "engine/tween/tween_apply.h"

namespace twinhand::tween_detail {

void ApplyCostly(const Hot& h, Record& r, float p) {
    using namespace apply_detail;
    // Colour is split off first because its place holds object; the kinds below read transform.
    if (h.kind == Kind::Color) {
        r.access.c.set(*h.place.object, Color{Mix(h.from[0], h.to[0], p), Mix(h.from[1], h.to[1], p),
                                              Mix(h.from[2], h.to[2], p), Mix(h.from[3], h.to[3], p)});
        return;
    }
    Transform& t = *h.place.transform;
    switch (h.kind) {
        case Kind::Move: t.SetPosition(Mix3(h.from, h.to, p)); break;
        case Kind::MoveAxis: t.SetPosition(WithAxis(WorldPosition(t), h.axis, Mix(h.from[0], h.to[0], p))); break;
        case Kind::Rotate: t.SetRotation(Turn(h.from, h.to, p)); break;
        case Kind::LocalRotate: t.SetLocalRotation(Turn(h.from, h.to, p)); break;
        case Kind::Jump:
        case Kind::LocalJump: {
            Vec3 v = Mix3(h.from, h.to, p);
            // An overshooting p carries v past the end, but Hop clamps p, so the added height is 0
            // there.
            v.y += Hop(r, p);
            if (h.kind == Kind::Jump)
                t.SetPosition(v);
            else
                t.SetLocalPosition(v);
            break;
        }
        default: break;  // the local writes are inline in Apply
    }
}

}  // namespace twinhand::tween_detail
