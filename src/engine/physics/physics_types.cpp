/*
 * Registers the rigid body and the box, sphere and capsule colliders with the type registry, tying
 * field names to member pointers; the collider types first pass through one template that adds
 * their shared fields.
 */
#include "engine/physics/physics_types.h"

#include "engine/content/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace twinhand {

namespace {

// The fields every collider shares, named as members of the concrete type T.
template <class T>
TypeBuilder<T> ColliderType(TypeRegistry& registry, std::string name) {
    TypeBuilder<T> builder = registry.Component<T>(std::move(name));
    // The type of &Collider::center names Collider as its class, whatever T is; the cast makes it
    // a member pointer of T, which requires T to derive from Collider.
    builder.Field("center", static_cast<Vec3 T::*>(&Collider::center))
        .Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    return builder;
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Component<Rigidbody>("Rigidbody")
        .Field("velocity", &Rigidbody::velocity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity);
    ColliderType<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::size);
    ColliderType<SphereCollider>(registry, "SphereCollider").Field("radius", &SphereCollider::radius);
    ColliderType<CapsuleCollider>(registry, "CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace twinhand
