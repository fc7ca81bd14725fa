/*
 * Checks how the pooler builds its copies, hands them out by tag and recovers when one is
 * destroyed. The pools are filled during the first frame, so a test steps the world once before it
 * spawns anything. The copies then hang under the pooler as children, and the tests compare object
 * addresses to follow the rotation from one SpawnFromPool call to the next.
 */
#include "game/shooting/object_pooling.h"

#include <gtest/gtest.h>

#include "shooting_fixture.h"

namespace twinhand {
namespace {

// Records where its object is when it wakes up.
class WakeProbe : public Component {
public:
    void OnEnable() override { seenAt = GetTransform().Position(); }
    // Starts at a place no test uses, so a probe that never woke can't pass for one that woke at
    // the template's position.
    Vec3 seenAt{-1};
};

class ObjectPoolingTest : public testing::ShootingTest {
protected:
    ObjectPooling& ThreeCopies() {
        ObjectPooling& pooler = Pooler({{"Bullet", Template(Node("Shell", {}, {1, 2, 3})), 3}}, {10, 0, 0});
        w.Step(0.02f);
        return pooler;
    }
};

TEST_F(ObjectPoolingTest, BuildsInactiveCopiesUnderThePoolerKeepingTheirPlacement) {
    ObjectPooling& pooler = ThreeCopies();
    ASSERT_EQ(pooler.GetTransform().ChildCount(), 3);
    for (const Transform* copy : pooler.GetTransform().Children()) {
        EXPECT_FALSE(copy->Object().ActiveSelf());
        // The pooler stands at x = 10, so a placement taken relative to it would give (11, 2, 3)
        // here.
        EXPECT_EQ(copy->Position(), Vec3(1, 2, 3));
    }
    EXPECT_EQ(ObjectPooling::Instance.Get(), &pooler);
}

TEST_F(ObjectPoolingTest, HandsCopiesOutInStrictRotationEvenWhileInUse) {
    ObjectPooling& pooler = ThreeCopies();
    GameObject* first = pooler.SpawnFromPool("Bullet", {0, 0, 1});
    GameObject* second = pooler.SpawnFromPool("Bullet", {0, 0, 2});
    GameObject* third = pooler.SpawnFromPool("Bullet", {0, 0, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    // The rotation starts with the first child and follows the order in which the copies were
    // built.
    EXPECT_EQ(&first->transform, &pooler.GetTransform().Child(0));
    EXPECT_EQ(pooler.TakenOver("Bullet"), 0);

    second->SetActive(false);  // its use is over: handing it out again takes nothing over
    GameObject* fourth = pooler.SpawnFromPool("Bullet", {0, 0, 4});
    EXPECT_EQ(fourth, first);  // still active from its first use, taken over all the same
    EXPECT_TRUE(fourth->ActiveSelf());
    EXPECT_EQ(fourth->transform.Position(), Vec3(0, 0, 4));
    EXPECT_EQ(pooler.SpawnFromPool("Bullet", {}), second);
    // Five spawns from three copies, but one takeover: the fourth call reused a copy that was
    // still active, the fifth one that had been switched off.
    EXPECT_EQ(pooler.TakenOver("Bullet"), 1);
    EXPECT_EQ(pooler.TakenOver("NoSuchPool"), 0);
}

TEST_F(ObjectPoolingTest, ActivatesBeforePlacingAndLeavesTheRestAsItsLastUseLeftIt) {
    ObjectPooling& pooler = ThreeCopies();
    GameObject& copy = pooler.GetTransform().Child(0).Object();
    copy.transform.SetEulerAngles({0, 45, 0});
    const Quat turned = copy.transform.Rotation();
    // The copy is still inactive, so adding the probe doesn't wake it; OnEnable first runs inside
    // SpawnFromPool.
    WakeProbe& probe = copy.AddComponent<WakeProbe>();

    ASSERT_EQ(pooler.SpawnFromPool("Bullet", {5, 0, 5}), &copy);
    // Code in OnEnable sees the place of the previous use, not the requested (5, 0, 5). Placing
    // before activating would change that.
    EXPECT_EQ(probe.seenAt, Vec3(1, 2, 3));
    EXPECT_EQ(copy.transform.Position(), Vec3(5, 0, 5));
    EXPECT_EQ(copy.transform.Rotation(), turned);
    EXPECT_EQ(copy.transform.Parent(), &pooler.GetTransform());
}

TEST_F(ObjectPoolingTest, AnUnknownTagWarnsWithTheExactTextAndLeavesThePoolsAlone) {
    ObjectPooling& pooler = ThreeCopies();
    GameObject* first = pooler.SpawnFromPool("Bullet", {});
    EXPECT_EQ(pooler.SpawnFromPool("bullet", {}), nullptr);  // tags are case-sensitive
    EXPECT_EQ(w.capture.Count("Pool with tagbulletDoes't excist."), 1);
    // The failed request must not advance the rotation: the next two calls give the other two
    // copies, and the one after comes back to the first.
    EXPECT_NE(pooler.SpawnFromPool("Bullet", {}), first);
    EXPECT_NE(pooler.SpawnFromPool("Bullet", {}), first);
    EXPECT_EQ(pooler.SpawnFromPool("Bullet", {}), first);
}

TEST_F(ObjectPoolingTest, ADestroyedCopyIsReplacedWhenItsTurnComesAndThePoolKeepsWorking) {
    ObjectPooling& pooler = ThreeCopies();
    GameObject* first = pooler.SpawnFromPool("Bullet", {});
    w->Destroy(*first);
    // The destroyed copy leaves the child list by the end of this frame. From here on first is
    // dangling and must not be used.
    w.Step(0.02f);
    ASSERT_EQ(pooler.GetTransform().ChildCount(), 2);
    GameObject* second = pooler.SpawnFromPool("Bullet", {});
    GameObject* third = pooler.SpawnFromPool("Bullet", {});
    // Round 0 makes the replacement; rounds 1 and 2 must find it in the same slot instead of
    // building another.
    for (int round = 0; round < 3; ++round) {
        GameObject* fresh = pooler.SpawnFromPool("Bullet", {0, 0, 7});
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, second);
        EXPECT_NE(fresh, third);
        EXPECT_TRUE(fresh->ActiveSelf());
        EXPECT_EQ(fresh->transform.Position(), Vec3(0, 0, 7));
        EXPECT_EQ(fresh->transform.Parent(), &pooler.GetTransform());
        EXPECT_EQ(pooler.SpawnFromPool("Bullet", {}), second);
        EXPECT_EQ(pooler.SpawnFromPool("Bullet", {}), third);
    }
    EXPECT_EQ(pooler.GetTransform().ChildCount(), 3) << "replaced once, then kept: the pool keeps its size";
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(ObjectPoolingTest, APoolOfSizeZeroHandsOutNothing) {
    ObjectPooling& pooler = Pooler({{"Empty", Template(Node("Shell")), 0}});
    w.Step(0.02f);
    // A known but empty pool gives null silently, unlike an unknown tag, which warns.
    EXPECT_EQ(pooler.SpawnFromPool("Empty", {}), nullptr);
    EXPECT_EQ(pooler.GetTransform().ChildCount(), 0);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ObjectPoolingTest, ASecondPoolWithTheSameTagIsSkippedWithAWarning) {
    ObjectPooling& pooler = Pooler({{"Bullet", Template(Node("A")), 1}, {"Bullet", Template(Node("B")), 2}});
    w.Step(0.02f);
    // One child means that the first entry, of size 1, was kept; the second would have brought two
    // more.
    EXPECT_EQ(pooler.GetTransform().ChildCount(), 1);
    EXPECT_EQ(w.capture.Count("Pooler: ObjectPooling: pool tag \"Bullet\" is used twice in pools; give each pool its "
                              "own tag (the later one is skipped)"),
              1);
    EXPECT_EQ(pooler.SpawnFromPool("Bullet", {}), pooler.SpawnFromPool("Bullet", {}));
}

}  // namespace
}  // namespace twinhand
