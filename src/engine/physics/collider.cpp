/*
 * Turns a collider's settings into the world shape and bounds that physics works with.
 * GetLocalShape reduces each kind's fields to a box, a kind and an axis; Place applies the
 * object's transform to that, and Aabb encloses the result. The enable, disable and destroy hooks
 * keep the Physics service's records in step.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace twinhand {

Bounds WorldShape::Aabb() const {
    Vec3 extents{radius};
    if (kind == ShapeKind::kBox) {
        // glm indexes columns first, so r[j][i] is how far the box's axis j points along world
        // axis i. A unit half-extent box turned 45 degrees about y reaches about 1.41 along x and
        // z.
        const glm::mat3 r = glm::mat3_cast(rotation);
        // Each world axis gets the box's half extents projected onto it.
        for (int i = 0; i < 3; ++i)
            extents[i] = std::abs(r[0][i]) * halfExtents.x + std::abs(r[1][i]) * halfExtents.y +
                         std::abs(r[2][i]) * halfExtents.z;
    } else if (kind == ShapeKind::kCapsule) {
        extents += glm::abs(Axis()) * halfSegment;
    }
    return {center, extents * 2.0f};
}

WorldShape Collider::GetWorldShape() const {
    WorldShape shape;
    Place(GetLocalShape(), GetTransform(), shape);
    return shape;
}

void Collider::Place(const LocalShape& settings, const Transform& t, WorldShape& shape) {
    const Vec3 scale = glm::abs(t.LossyScale());
    const Bounds& local = settings.box;
    shape.kind = settings.kind;
    shape.center = t.TransformPoint(local.center);
    shape.rotation = t.Rotation();
    const Vec3 half = local.Extents();
    shape.halfExtents = Vec3(0);
    shape.radius = 0;
    shape.halfSegment = 0;
    shape.axis = 1;
    switch (shape.kind) {
        case ShapeKind::kBox: shape.halfExtents = half * scale; break;
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
        // scale (1, 2, 3) becomes 1.5.
        case ShapeKind::kSphere: shape.radius = half.x * std::max({scale.x, scale.y, scale.z}); break;
        case ShapeKind::kCapsule: {
            const int a = settings.axis;
            const int b = (a + 1) % 3;
            const int c = (a + 2) % 3;
            shape.axis = a;
            shape.radius = half[b] * std::max(scale[b], scale[c]);
            // Radius 0.5 and height 2 unscaled leave 1 - 0.5 = 0.5; widened to three times, the
            // radius is 1.5 and the segment stops at 0.
            shape.halfSegment = std::max(0.0f, half[a] * scale[a] - shape.radius);
            break;
        }
    }
}

Bounds Collider::GetBounds() const { return GetWorldShape().Aabb(); }

Rigidbody* Collider::AttachedRigidbody() const { return Object().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    // With no service yet nothing is lost: its constructor collects the colliders already live.
    if (auto* physics = GetWorld().Find<Physics>()) physics->Add(*this);
}

void Collider::OnDisable() {
    if (auto* physics = GetWorld().Find<Physics>()) physics->Remove(*this);
}

void Collider::OnDestroy() {
    // Unlike Remove, this also gives up the collider's entry, which another collider may then
    // reuse.
    if (auto* physics = GetWorld().Find<Physics>()) physics->Release(*this);
}

Collider::LocalShape BoxCollider::GetLocalShape() const { return {ShapeKind::kBox, {center, glm::abs(size)}, 1}; }

Collider::LocalShape SphereCollider::GetLocalShape() const {
    return {ShapeKind::kSphere, {center, Vec3(2 * std::abs(radius))}, 1};
}

Collider::LocalShape CapsuleCollider::GetLocalShape() const {
    const int axis = direction == 0 || direction == 2 ? direction : 1;
    const float r = std::abs(radius);
    Vec3 size{2 * r};
    // A height below the diameter counts as the diameter.
    size[axis] = std::max(std::abs(height), 2 * r);
    return {ShapeKind::kCapsule, {center, size}, axis};
}

}  // namespace twinhand
