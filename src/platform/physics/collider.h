#pragma once
// Colliders: shapes on scene objects. Switched on and off with SetEnabled; a collider reports
// contacts only when it is live (enabled on an active object). Shapes follow the object's world
// transform, scale included; a collider on a child moves with its parents.
#include "platform/core/component.h"
#include "platform/core/math.h"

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

class Collider : public Component {
public:
    Vec3 center{0};  // local offset of the shape
    bool isTrigger = false;

    // World bounds of the shape as it is now.
    [[nodiscard]] Bounds GetBounds() const;
    // The body that carries this collider: on its object or the nearest ancestor (nullptr: static).
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics world bookkeeping (opaque to gameplay).
    int proxy = -1;

protected:
    [[nodiscard]] virtual Bounds LocalBounds() const = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};

protected:
    [[nodiscard]] Bounds LocalBounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    [[nodiscard]] Bounds LocalBounds() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z

protected:
    [[nodiscard]] Bounds LocalBounds() const override;
};

}  // namespace twinhand
