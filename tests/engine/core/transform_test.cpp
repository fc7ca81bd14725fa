// Transforms: world values follow the parent chain (and its changes), and re-parenting keeps
// either the world placement or the local values.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/string_cast.hpp>

#include "support/test_world.h"

namespace twinhand {
namespace {

bool Near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(TransformTest, WorldValuesFollowTheParentChainAndItsChanges) {
    testing::TestWorld w;
    GameObject& parent = w->CreateObject("Parent");
    GameObject& child = w->CreateObject("Child", &parent.transform);
    parent.transform.SetPosition({1, 2, 3});
    parent.transform.SetEulerAngles({0, 90, 0});  // +z turns to +x
    parent.transform.SetLocalScale(Vec3(2));
    child.transform.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child.transform.Position(), {3, 2, 3}));
    EXPECT_TRUE(Near(child.transform.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.transform.LossyScale(), Vec3(2)));
    // A cached world value must not outlive a change above it.
    parent.transform.SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child.transform.Position(), {2, 0, 0}));
    parent.transform.SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(Near(child.transform.Position(), {0, 0, 2}));
    child.transform.SetPosition({4, 4, 4});
    EXPECT_TRUE(Near(child.transform.LocalPosition(), {2, 2, 2}));
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    struct Case {
        const char* name;
        bool worldPositionStays;
        Vec3 position, forward, scale;  // of the child afterwards, in world space
    };
    const Case cases[] = {
        {"world placement stays", true, {5, 0, 0}, {0, 0, 1}, Vec3(1)},
        {"local values stay", false, {1 + 0, 2, 3 - 10}, {1, 0, 0}, Vec3(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestWorld w;
        GameObject& parent = w->CreateObject("Parent");
        parent.transform.SetPosition({1, 2, 3});
        parent.transform.SetEulerAngles({0, 90, 0});
        parent.transform.SetLocalScale(Vec3(2));
        GameObject& child = w->CreateObject("Child");
        child.transform.SetPosition({5, 0, 0});
        child.transform.SetParent(&parent.transform, c.worldPositionStays);
        EXPECT_EQ(child.transform.Parent(), &parent.transform);
        EXPECT_TRUE(Near(child.transform.Position(), c.position)) << glm::to_string(child.transform.Position());
        EXPECT_TRUE(Near(child.transform.Forward(), c.forward));
        EXPECT_TRUE(Near(child.transform.LossyScale(), c.scale));
        // Back to the root keeps the world placement by default.
        const Vec3 before = child.transform.Position();
        child.transform.SetParent(nullptr);
        EXPECT_TRUE(Near(child.transform.Position(), before));
        EXPECT_EQ(w->Roots().size(), 2u);
    }
}

}  // namespace
}  // namespace twinhand
