#pragma once
// What a collision-enter event tells the receiver.
#include <array>

#include "engine/core/math.h"

namespace twinhand {

class Collider;
class GameObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // from the other collider towards the receiver
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Vec3 relativeVelocity{0};
    std::array<ContactPoint, 4> contacts{};
    int contactCount = 0;

    [[nodiscard]] const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace twinhand
