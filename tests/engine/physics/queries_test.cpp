/*
 * Checks ray casts, sphere overlaps and collider bounds in small scenes whose answers can be
 * worked out by hand. Each test places colliders, directly or through the Box helper, then asks
 * the physics service or the collider itself. Only one test runs a physics step, so most answers
 * must come from the transforms, layers and enabled flags as they stand at the call.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace twinhand::testing {
namespace {

// Sets bit l for each layer l, so {4} adds 1 << 4 = 16. Layers must lie in 0 to 31, the width of
// the shifted value.
LayerMask Layers(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.bits |= 1u << l;
    return m;
}

class QueryTest : public PhysicsTest {
protected:
    // The box keeps its default size, which the expected numbers take as a unit cube: centred at x
    // = 5, its near face is at 4.5.
    BoxCollider& Box(const char* name, Vec3 position, int layer) {
        auto& box = MakeCollider<BoxCollider>(name, position);
        box.Object().layer = layer;
        return box;
    }
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitOnTheMaskLayers) {
    // Farther boxes are created before nearer ones, so returning the first hit in creation order
    // would fail.
    Box("Far", Vec3(40, 0, 0), 0);
    Box("Middle", Vec3(10, 0, 0), 0);
    auto& nearTrigger = Box("Near", Vec3(5, 0, 0), 3);
    nearTrigger.isTrigger = true;
    Box("Behind", Vec3(-5, 0, 0), 0);
    Box("Ignored", Vec3(2, 0, 0), 2);  // "ignore raycast" layer: off the default mask

    RaycastHit hit;
    // The direction has length 3, yet the distance is expected in world units: 4.5, not 4.5 / 3 =
    // 1.5.
    ASSERT_TRUE(physics->Raycast(Vec3(0), Vec3(3, 0, 0), hit));
    EXPECT_EQ(hit.collider->Object().name, "Near");  // triggers are hit too
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // Layer 0 leaves out Near (3) and Ignored (2), so the next box along +x is Middle, at 10.
    ASSERT_TRUE(physics->Raycast(Vec3(0), Vec3(1, 0, 0), hit, 1000, Layers({0})));
    EXPECT_EQ(hit.collider->Object().name, "Middle");
    ASSERT_TRUE(physics->Raycast(Vec3(0), Vec3(1, 0, 0), hit, 1000, Layers({2})));
    EXPECT_EQ(hit.collider->Object().name, "Ignored");
    EXPECT_FALSE(physics->Raycast(Vec3(0), Vec3(1, 0, 0), hit, 1000, Layers({5})));
    EXPECT_FALSE(physics->Raycast(Vec3(0), Vec3(1, 0, 0), hit, 4.0f));  // too short
    EXPECT_FALSE(physics->Raycast(Vec3(0), Vec3(0, 1, 0), hit));
}

TEST_F(QueryTest, RaycastSeesTheSceneAsItStandsAndReachesFarWithoutALimit) {
    auto& box = Box("Box", Vec3(0, 0, 5), 0);
    box.GetTransform().SetPosition(Vec3(0, 0, 5000));  // moved without a physics step
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    // The near face is at 5000 - 0.5. Floats of this size are about 0.0005 apart, hence a wider
    // tolerance than for the short rays.
    EXPECT_NEAR(hit.distance, 4999.5f, 0.05f);

    box.SetEnabled(false);
    EXPECT_FALSE(physics->Raycast(Vec3(0), Vec3(0, 0, 1), hit));
}

// Switched off, or destroyed and its entry given to a new collider, before any physics step: the
// queries see the scene as it stands, once each.
TEST_F(QueryTest, CollidersGoneSinceTheLastStepAreNotFound) {
    auto& off = Box("Off", Vec3(0, 0, 5), 0);
    auto& doomed = Box("Doomed", Vec3(0, 0, 10), 0);
    StepPhysics();
    off.SetEnabled(false);
    world->Destroy(doomed.Object());
    world.Step(0.001f);  // a frame without a physics step
    // Stands exactly where Doomed stood, so a leftover entry would show up as a second find or a
    // wrong name.
    Box("New", Vec3(0, 0, 10), 0);
    world.Step(0.001f);
    RaycastHit hit;
    // Off, at z = 5, is nearer than New and would win if it were still found.
    ASSERT_TRUE(physics->Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->Object().name, "New");
    std::vector<Collider*> found;
    // The sphere spans z from 4.5 to 10.5 and so reaches both places; the count of 1 shows that
    // Off is left out.
    EXPECT_EQ(physics->OverlapSphere(Vec3(0, 0, 7.5f), 3, LayerMask{~0u}, found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Object().name, "New");
    // Enabling takes effect without another step too.
    off.SetEnabled(true);
    EXPECT_EQ(physics->OverlapSphere(Vec3(0, 0, 7.5f), 3, LayerMask{~0u}, found), 2);
}

TEST_F(QueryTest, OverlapSphereFindsExactShapesOnTheMaskLayers) {
    // Each just inside or just outside a sphere of radius 2 at the origin.
    auto& sphere = MakeCollider<SphereCollider>("Sphere", Vec3(2.4f, 0, 0));     // radius 0.5: inside
    MakeCollider<SphereCollider>("SphereOut", Vec3(-2.6f, 0, 0));                // outside
    auto& capsule = MakeCollider<CapsuleCollider>("Capsule", Vec3(0, 2.9f, 0));  // y: reaches down to 1.9
    capsule.direction = 1;
    auto& lying = MakeCollider<CapsuleCollider>("Lying", Vec3(0, 0, 3.9f));  // z: reaches back to 1.9
    lying.direction = 2;
    lying.height = 4;
    auto& corner = MakeCollider<BoxCollider>("Corner", Vec3(1.8f, 1.8f, 0));         // corner 1.3,1.3: 1.84
    // Its bounds overlap the sphere's own box, since 1.6 < 2 on both axes, so only an exact shape
    // test rejects it.
    auto& cornerOut = MakeCollider<BoxCollider>("CornerOut", Vec3(2.1f, -2.1f, 0));  // corner 1.6,1.6: 2.26
    cornerOut.Object().layer = 4;
    sphere.Object().layer = 4;

    std::vector<Collider*> found{&corner};  // cleared first
    EXPECT_EQ(physics->OverlapSphere(Vec3(0), 2, LayerMask{~0u}, found), 4);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->Object().name);
    // Compared in order: the results are expected in the order the colliders were created.
    EXPECT_EQ(names, (std::vector<std::string>{"Sphere", "Capsule", "Lying", "Corner"}));

    // CornerOut shares layer 4 but lies out of reach, so mask and shape must both hold.
    EXPECT_EQ(physics->OverlapSphere(Vec3(0), 2, Layers({4}), found), 1);
    EXPECT_EQ(found[0], &sphere);
    EXPECT_EQ(physics->OverlapSphere(Vec3(0), 2, Layers({1}), found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(QueryTest, BoundsFollowScaleAndCapsuleAxis) {
    struct Case {
        int direction;
        Vec3 scale;
        Vec3 size;
    };
    // radius 0.5, height 2
    const Case cases[] = {
        {1, Vec3(1), Vec3(1, 2, 1)},
        {0, Vec3(1), Vec3(2, 1, 1)},
        {2, Vec3(2, 1, 3), Vec3(2, 2, 6)},  // radius takes the larger cross scale
        {0, Vec3(1, 3, 1), Vec3(3, 3, 3)},  // radius 1.5 swallows the height: a sphere
    };
    // The third row, traced: radius 0.5 * max(2, 1) = 1 across the z axis and height 2 * 3 = 6
    // along it give (2, 2, 6).
    for (const Case& c : cases) {
        auto& capsule = MakeCollider<CapsuleCollider>("Capsule", Vec3(1, 2, 3));
        capsule.direction = c.direction;
        capsule.GetTransform().SetLocalScale(c.scale);
        const Bounds b = capsule.GetBounds();
        EXPECT_NEAR(glm::distance(b.size, c.size), 0.0f, 1e-4f)
            << c.direction << " " << b.size.x << " " << b.size.y << " " << b.size.z;
        EXPECT_NEAR(glm::distance(b.center, Vec3(1, 2, 3)), 0.0f, 1e-4f);
    }
    // Scale comes before rotation: size (2, 1, 1) doubles to (4, 2, 2), and the quarter turn about
    // y swaps x and z to give (2, 2, 4). The centre offset doubles to (0, 2, 0) and stays put, as
    // it lies on the turning axis.
    auto& box = MakeCollider<BoxCollider>("Box", Vec3(0));
    box.center = Vec3(0, 1, 0);
    box.size = Vec3(2, 1, 1);
    box.GetTransform().SetLocalScale(Vec3(2));
    box.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    const Bounds b = box.GetBounds();
    EXPECT_NEAR(glm::distance(b.size, Vec3(2, 2, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(b.center, Vec3(0, 2, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace twinhand::testing
