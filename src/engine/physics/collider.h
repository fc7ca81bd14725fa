#pragma once
// Colliders: shapes on scene objects. Switched on and off with SetEnabled; a collider reports
// contacts only when it is live (enabled on an active object). Shapes follow the object's world
// transform, scale included; a collider on a child moves with its parents.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class Rigidbody;

// World-space axis-aligned bounds.
struct Bounds {
    Vec3 center{0};
    Vec3 size{0};
    [[nodiscard]] Vec3 Min() const { return center - size * 0.5f; }
    [[nodiscard]] Vec3 Max() const { return center + size * 0.5f; }
    [[nodiscard]] Vec3 Extents() const { return size * 0.5f; }
};

enum class ShapeKind { kBox, kSphere, kCapsule };

// A collider's shape as its object's transform places it now (scale applied). A capsule is the
// set of points within radius of the segment center +- axis * halfSegment.
struct WorldShape {
    ShapeKind kind = ShapeKind::kBox;
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0};    // box
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the length of its inner segment (0: a sphere)
    int axis = 1;           // capsule: local axis of the segment

    [[nodiscard]] Vec3 Axis() const { return rotation * Vec3(axis == 0, axis == 1, axis == 2); }
    [[nodiscard]] Bounds Aabb() const;
};

class Collider : public Component {
public:
    Vec3 center{0};  // local offset of the shape
    bool isTrigger = false;

    // World bounds of the shape as it is now.
    [[nodiscard]] Bounds GetBounds() const;
    // The body that carries this collider: on its object or the nearest ancestor (nullptr: static).
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    [[nodiscard]] WorldShape GetWorldShape() const;

    // The shape's own settings as a box in its object's frame before scale; physics compares it
    // from step to step to notice edits of centre, size, radius, height or direction.
    struct LocalShape {
        ShapeKind kind = ShapeKind::kBox;
        Bounds box;
        int axis = 1;
        friend bool operator==(const LocalShape& a, const LocalShape& b) {
            return a.kind == b.kind && a.axis == b.axis && a.box.center == b.box.center && a.box.size == b.box.size;
        }
    };
    [[nodiscard]] virtual LocalShape GetLocalShape() const = 0;
    // The world shape of the given settings placed by transform t, into shape.
    static void Place(const LocalShape& local, const Transform& t, WorldShape& shape);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics world bookkeeping (opaque to gameplay).
    int proxy = -1;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};

    [[nodiscard]] LocalShape GetLocalShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    [[nodiscard]] LocalShape GetLocalShape() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z (anything else reads as y)

    [[nodiscard]] LocalShape GetLocalShape() const override;
};

}  // namespace twinhand
