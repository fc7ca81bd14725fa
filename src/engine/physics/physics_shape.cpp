// Bullet shapes made from collider world shapes, and the exact sphere tests of overlap queries.
#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace twinhand {

namespace {

// Bullet rounds boxes by a margin inside their extents; keep it within small boxes.
constexpr float kBoxMargin = 0.04f;

// Builds the new shape in place inside the variant and destroys the one held before, so a pointer
// taken earlier dangles; ApplyShape therefore hands Bullet the new address straight after.
void EmplaceShape(BulletShape& shape, const WorldShape& w) {
    switch (w.kind) {
        case ShapeKind::kSphere: shape.emplace<btSphereShape>(w.radius); break;
        case ShapeKind::kBox: {
            auto& box = shape.emplace<btBoxShape>(ToBt(w.halfExtents));
            const float smallest = std::min({w.halfExtents.x, w.halfExtents.y, w.halfExtents.z});
            // Half the thinnest half extent caps the margin: 0.02 gives a margin of 0.01, while
            // 0.08 and above get the full 0.04.
            box.setMargin(std::min(kBoxMargin, 0.5f * smallest));
            break;
        }
        case ShapeKind::kCapsule: {
            // Bullet's capsule height runs between the centres of the two caps and leaves the caps
            // out, hence twice halfSegment with no radius added.
            const float height = 2 * w.halfSegment;
            if (w.axis == 0)
                shape.emplace<btCapsuleShapeX>(w.radius, height);
            else if (w.axis == 2)
                shape.emplace<btCapsuleShapeZ>(w.radius, height);
            else
                shape.emplace<btCapsuleShape>(w.radius, height);
            break;
        }
    }
}

btCollisionShape* ShapePointer(BulletShape& shape) {
    return std::visit([](auto& s) -> btCollisionShape* { return &s; }, shape);
}

}  // namespace

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The projection is clamped to the segment's ends; a segment of zero length would divide by
    // zero, so it answers with a.
    return len2 > 0 ? a + ab * Clamp01(glm::dot(p - a, ab) / len2) : a;
}

void ApplyShape(PhysicsEntry& e, bool rebuild, bool turned) {
    if (rebuild) {
        EmplaceShape(e.shape, e.world);
        e.object.setCollisionShape(ShapePointer(e.shape));
    }
    if (!rebuild && !turned) {  // the basis made from the same rotation last time stands
        e.object.getWorldTransform().setOrigin(ToBt(e.world.center));
        return;
    }
    const Quat& q = e.world.rotation;
    // btQuaternion takes w last, unlike glm's own constructor, so the parts are passed one by one.
    e.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(e.world.center)));
}

bool SphereOverlaps(const WorldShape& shape, Vec3 center, float radius) {
    switch (shape.kind) {
        case ShapeKind::kSphere: return glm::distance(center, shape.center) <= radius + shape.radius;
        case ShapeKind::kBox: {
            const Vec3 local = glm::inverse(shape.rotation) * (center - shape.center);
            // A centre inside the box is left unchanged by the clamp, so the distance is 0 and any
            // radius from 0 up overlaps.
            const Vec3 closest = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
            return glm::distance(local, closest) <= radius;
        }
        case ShapeKind::kCapsule: {
            const Vec3 axis = shape.Axis() * shape.halfSegment;
            const Vec3 closest = ClosestOnSegment(center, shape.center - axis, shape.center + axis);
            return glm::distance(center, closest) <= radius + shape.radius;
        }
    }
    return false;
}

}  // namespace twinhand
