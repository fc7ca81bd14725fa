#pragma once
// A world with the physics service and helpers to build colliders and record what they receive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/test_world.h"

namespace twinhand::testing {

// Records every contact its object receives.
class ContactLog : public Component {
public:
    std::vector<std::string> triggers;  // names of the other colliders' objects
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { triggers.push_back(other.Object().name); }
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { physics = &world->Add<Physics>(std::make_unique<Physics>(world.Get())); }

    // One physics step (a frame of exactly one fixed step).
    void StepPhysics(int steps = 1) { world.Step(Time::kFixedStep, steps); }

    template <class C>
    C& MakeCollider(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject& o = world->CreateObject(name, parent);
        o.transform.SetPosition(position);
        o.AddComponent<ContactLog>();
        return o.AddComponent<C>();
    }
    static Rigidbody& AddBody(Component& c, bool kinematic, Vec3 velocity = Vec3(0)) {
        Rigidbody& rb = c.Object().AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.velocity = velocity;
        return rb;
    }
    static ContactLog& LogOf(const Component& c) { return *c.Object().GetComponent<ContactLog>(); }

    TestWorld world;
    Physics* physics = nullptr;
};

}  // namespace twinhand::testing
