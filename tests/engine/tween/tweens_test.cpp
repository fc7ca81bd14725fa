// Single tweens: start values, eases, loops, delays, accessors, kill, rewind and dying targets.
#include <vector>

#include "tween_fixture.h"

namespace twinhand {
namespace {

// The third step brings the clock to 1.0 s, half a second past the delay, where OutQuad gives 1 -
// 0.5 * 0.5 = 0.75. From the 2 set during the wait that makes x 3.5; a start captured at creation
// would make it 3.
TEST_F(TweenTest, DefaultsToOutQuadAndCapturesTheStartWhenTheDelayEnds) {
    GameObject& o = Make();
    int completed = 0;
    tw.LocalMoveX(o, 4, 1).SetDelay(0.5f).OnComplete([&] { ++completed; });
    w.Step(0.2f, 2);  // still waiting: the value is untouched
    EXPECT_EQ(X(o), 0);
    o.transform.SetLocalPosition({2, 0, 0});  // moved before the tween begins
    w.Step(0.6f);                             // 0.5 s into the move
    EXPECT_NEAR(X(o), 2 + (4 - 2) * 0.75f, 1e-5f);
    w.Step(0.5f);
    EXPECT_EQ(X(o), 4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

// Where a case completes, its list runs one step further, so the last entry also checks that the
// final value holds.
struct LoopCase {
    int loops;
    LoopType type;
    std::vector<float> expected;  // x after each step of 0.25 s
    int completesAtStep;          // 0: never
};

// A leg is four steps, so three legs complete at step 12, and a loop count of 0 still plays one
// leg. At an inner boundary Restart already shows the next leg's start (0 at step 4), while its
// last leg ends on 1. Yoyo legs meet on a shared value, and an even count finishes back at 0.
TEST_F(TweenTest, LoopsPlayTheirLegsThenComplete) {
    const LoopCase cases[] = {
        {3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 1}, 12},
        {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}, 8},
        {2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1}, 8},
        {0, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 1}, 4},
        {-1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}, 0},
    };
    for (const LoopCase& c : cases) {
        GameObject& o = Make();
        int completedAt = 0;
        int step = 0;
        // The callback reads step by reference, and the loop below raises it before stepping the
        // world, so completedAt is the 1-based step in which the tween completed.
        TweenHandle h = tw.LocalMoveX(o, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            completedAt = step;
        });
        for (float expected : c.expected) {
            ++step;
            w.Step(0.25f);
            EXPECT_NEAR(X(o), expected, 1e-5f) << "loops " << c.loops << " step " << step;
        }
        EXPECT_EQ(completedAt, c.completesAtStep) << "loops " << c.loops;
        EXPECT_EQ(h.IsActive(), c.completesAtStep == 0);
        // Only the endless case is still active here; without the kill it would go on playing.
        h.Kill();
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsItsPhaseOverLongRuns) {
    GameObject& o = Make();
    tw.LocalMoveZ(o, -0.8f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // The value moves at 8 units per second, so the 1e-3 tolerance allows a phase error of only
    // about 0.125 ms after some 10000 legs. Rounding that added up from leg to leg would show
    // here.
    w.Step(0.05f, 20001);  // 1000.05 s: 5000 round trips and half a leg
    EXPECT_NEAR(o.transform.LocalPosition().z, -0.4f, 1e-3f);
    EXPECT_EQ(tw.ActiveCount(), 1);
}

// An id groups tweens across targets: the two "right" tweens animate different objects, and the
// count returned covers both. The 40 further steps last 2 s, long enough for the killed one-second
// tween to have completed had it survived.
TEST_F(TweenTest, KillByIdStopsTheValueWhereItIsWithoutCompleting) {
    GameObject& right = Make("right");
    GameObject& other = Make("other");
    int completed = 0;
    tw.LocalMoveZ(right, -0.8f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId("right");
    tw.LocalMoveX(other, 1, 1).SetId("right").OnComplete([&] { ++completed; });
    tw.LocalMoveY(other, 1, 1).SetId("left");
    w.Step(0.05f);
    const float z = right.transform.LocalPosition().z;
    EXPECT_NEAR(z, -0.4f, 1e-5f);
    EXPECT_EQ(tw.Kill("right"), 2);
    EXPECT_EQ(tw.Kill("nobody"), 0);
    w.Step(0.05f, 40);
    EXPECT_EQ(right.transform.LocalPosition().z, z);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(other.transform.LocalPosition().y, 1);  // the "left" tween played on
}

// Rewind counts the tween still waiting in its delay as well as the running one. The 2 s played
// afterwards outlast that 1 s delay, so an unchanged scale shows that the waiting tween was paused
// too.
TEST_F(TweenTest, RewindPutsTargetsBackAndPausesTheirTweens) {
    GameObject& mesh = Make("mesh");
    GameObject& bystander = Make("bystander");
    mesh.transform.SetLocalPosition({0, 0, -0.6f});
    TweenHandle settle = tw.LocalMoveZ(mesh, -0.45f, 0.1f);
    TweenHandle grow = tw.Scale(mesh, 2, 1).SetDelay(1);  // not begun yet: nothing to put back
    tw.LocalMoveX(bystander, 1, 0.2f);
    w.Step(0.05f);
    // Makes sure the tween has moved the mesh, or the rewind below would have nothing to undo.
    ASSERT_NE(mesh.transform.LocalPosition().z, -0.6f);

    EXPECT_EQ(tw.Rewind(mesh), 2);
    EXPECT_EQ(mesh.transform.LocalPosition().z, -0.6f);
    w.Step(0.05f, 40);
    EXPECT_EQ(mesh.transform.LocalPosition().z, -0.6f);
    EXPECT_EQ(mesh.transform.LocalScale(), Vec3(1));
    EXPECT_TRUE(settle.IsActive());  // paused, not killed
    EXPECT_TRUE(grow.IsActive());
    EXPECT_EQ(X(bystander), 1);
    // Paused tweens still belong to their target, so both are found and counted.
    EXPECT_EQ(tw.KillTarget(mesh), 2);
    EXPECT_FALSE(settle.IsActive());
}

TEST_F(TweenTest, RewindOfSeveralTweensOnOneValueRestoresTheOldestStart) {
    GameObject& o = Make();
    tw.LocalMoveX(o, 10, 1);
    w.Step(0.5f);
    const float mid = X(o);
    tw.LocalMoveX(o, -10, 1);  // begins from mid
    w.Step(0.25f);
    tw.Rewind(o);
    EXPECT_EQ(X(o), 0);
    EXPECT_NE(mid, 0);
}

TEST_F(TweenTest, TweensRunOnInactiveObjectsAndEndSilentlyWithTheirTarget) {
    GameObject& dead = Make("dead");
    GameObject& hidden = Make("hidden");
    hidden.SetActive(false);
    int completed = 0;
    TweenHandle doomed = tw.Move(dead, {5, 0, 0}, 1).OnComplete([&] { ++completed; });
    tw.Scale(hidden, 1.5f, 0.3f).OnComplete([&] { ++completed; });
    w.Step(0.1f);
    w->Destroy(dead);  // gone at the end of this frame
    // Brings the clock to 1.1 s, past the doomed tween's full second, so it would have completed
    // by now if its target had lived.
    w.Step(0.1f, 10);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_EQ(completed, 1);  // only the inactive object's tween
    EXPECT_EQ(hidden.transform.LocalScale(), Vec3(1.5f));
    EXPECT_EQ(tw.ActiveCount(), 0);
}

// The fade uses the default OutQuad: 0.25 s into its 0.5 s it is 0.75 done, leaving alpha at 1 -
// 0.75 = 0.25. The linear tint is halfway from 1 to 0.5 at the same point of its own run, hence
// 0.75.
TEST_F(TweenTest, AccessorTweensFadeAndTintAndEndWithTheirTarget) {
    auto panel = std::make_unique<Panel>();
    int faded = 0;
    tw.Float(*panel, kPanelAlpha, 0, 0.5f).SetDelay(5).OnComplete([&] { ++faded; });
    tw.ColorTo(*panel, kPanelTint, Color{0.5f, 0.5f, 0.5f, 1}, 0.5f).SetEase(Ease::Linear);
    w.Step(0.25f);
    EXPECT_EQ(panel->tint, (Color{0.75f, 0.75f, 0.75f, 1}));
    w.Step(0.25f, 20);  // 5.25 s
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
    w.Step(0.25f);
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_EQ(faded, 1);

    TweenHandle orphan = tw.Float(*panel, kPanelAlpha, 1, 1).OnComplete([&] { ++faded; });
    // Frees the target while its tween is live. The next update has to notice this before it uses
    // the accessors, which cast and dereference the target.
    panel.reset();
    w.Step(0.25f);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(faded, 1);
}

TEST_F(TweenTest, ValueTweenReportsItsCurrentValueOnEveryUpdate) {
    std::vector<float> seen;
    // Declared before the tween because the callback captures it by reference; it is assigned by
    // the time the first step runs the callback.
    TweenHandle h;
    h = tw.Value(2, 4, 1, [&] { seen.push_back(tw.CurrentValue(h)); }).SetEase(Ease::Linear);
    w.Step(0.5f, 3);
    // The second update is the final one, and the handle must still read 4 inside its callback.
    // The third step adds nothing.
    EXPECT_EQ(seen, (std::vector<float>{3, 4}));
    EXPECT_EQ(tw.CurrentValue(h), 0);  // gone
}

// Seven steps of 1/60 s last about 0.117 s, just past the 0.1 s jump. The end is compared exactly,
// so even a rounding error left by the arc would fail.
TEST_F(TweenTest, JumpLandsExactlyOnItsEnd) {
    GameObject& gun = Make("gun");
    gun.transform.SetPosition({-1.3f, 0.7f, 2.1f});
    const Vec3 end{0.37f, 1.1f, -2.9f};
    float peak = -1e9f;
    TweenHandle h = tw.Jump(gun, end, 6, 1, 0.1f);
    h.OnUpdate([&] { peak = std::max(peak, gun.transform.Position().y); });
    w.Step(1.0f / 60, 7);
    EXPECT_EQ(gun.transform.Position(), end);
    EXPECT_GT(peak, 5.0f);  // rose by about the height above the straight path
    EXPECT_FALSE(h.IsActive());
}

// Two hops share the second, each lasting 0.5 s and covering 2 units of x. The samples therefore
// alternate between a hop's top, at height 2, and its landing.
TEST_F(TweenTest, JumpHopsTheGivenNumberOfTimes) {
    GameObject& o = Make();
    tw.LocalJump(o, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    const Vec3 expected[] = {{1, 2, 0}, {2, 0, 0}, {3, 2, 0}, {4, 0, 0}};
    for (const Vec3& e : expected) {
        w.Step(0.25f);
        EXPECT_NEAR(o.transform.LocalPosition().x, e.x, 1e-5f);
        EXPECT_NEAR(o.transform.LocalPosition().y, e.y, 1e-5f);
    }
}

// Halfway, world x is 12 + (20 - 12) / 2 = 16, while local y has gone from 2 to 1, which the rig's
// scale of 2 shows as world y 2. World z stays 6 because no move touches it.
TEST_F(TweenTest, AxisTweensWriteOnlyTheirAxisAndWorldMovesGoThroughTheParent) {
    GameObject& rig = Make("rig");
    rig.transform.SetPosition({10, 0, 0});
    rig.transform.SetLocalScale(Vec3(2));
    GameObject& o = Make("o", &rig.transform);
    o.transform.SetLocalPosition({1, 2, 3});  // (12, 4, 6) in the world
    tw.MoveX(o, 20, 1).SetEase(Ease::Linear);
    tw.LocalMoveY(o, 0, 1).SetEase(Ease::Linear);  // plays after the world move, on what it left
    tw.ScaleZ(o, 3, 1).SetEase(Ease::Linear);
    const struct {
        Vec3 world;
        Vec3 scale;
    } expected[] = {{{16, 2, 6}, {1, 1, 2}}, {{20, 0, 6}, {1, 1, 3}}};
    for (const auto& e : expected) {
        w.Step(0.5f);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(o.transform.Position()[a], e.world[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(o.transform.LocalScale()[a], e.scale[a], 1e-5f) << "axis " << a;
        }
    }
}

TEST_F(TweenTest, RotationTakesTheShortestWayThroughZero) {
    for (bool world : {false, true}) {
        GameObject& rig = Make("rig");
        rig.transform.SetEulerAngles({0, 30, 0});
        GameObject& o = Make("o", &rig.transform);
        // World: 350 seen in the world (320 under the rig); local: 350 under the rig.
        if (world)
            o.transform.SetEulerAngles({0, 350, 0});
        else
            o.transform.SetLocalEulerAngles({0, 350, 0});
        (world ? tw.Rotate(o, {0, 10, 0}, 1) : tw.LocalRotate(o, {0, 10, 0}, 1)).SetEase(Ease::Linear);
        // The short way from 350 to 10 is +20 degrees, or 5 per step. Interpolating the raw
        // numbers would go down by 85 per step and show 265 first.
        const float expected[] = {355, 0, 5, 10};
        for (float e : expected) {
            w.Step(0.25f);
            const float y = world ? o.transform.EulerAngles().y : o.transform.LocalEulerAngles().y;
            // Compares by angular difference, so a reading just under 360 still matches an
            // expected 0.
            EXPECT_NEAR(DeltaAngle(e, y), 0, 1e-3f) << (world ? "world" : "local") << " expected " << e;
        }
    }
}

// Halfway through, OutBack is already at about 1.088, so the angle is near 97.9 degrees. An
// interpolation clamped to its end would stop at 90.
TEST_F(TweenTest, OvershootingEaseCarriesRotationPastItsEnd) {
    GameObject& o = Make();
    tw.LocalRotate(o, {0, 90, 0}, 1).SetEase(Ease::OutBack);
    w.Step(0.5f);
    EXPECT_NEAR(o.transform.LocalEulerAngles().y, 90 * 1.0876975f, 1e-2f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    GameObject& c = Make("c");
    int bCompleted = 0;
    TweenHandle late;
    TweenHandle killer = tw.LocalMoveX(a, 1, 0.1f);
    TweenHandle victim = tw.LocalMoveX(b, 1, 1).OnComplete([&] { ++bCompleted; });
    // Attached only after both tweens exist, since the callback uses both handles.
    killer.OnComplete([&] {
        victim.Kill();
        killer.Kill();  // killing itself while its callback runs is harmless
        late = tw.LocalMoveX(c, 1, 0.1f).SetEase(Ease::Linear);
    });
    w.Step(0.1f);
    EXPECT_FALSE(victim.IsActive());
    const float bAt = X(b);
    EXPECT_TRUE(late.IsActive());
    EXPECT_EQ(X(c), 0);  // created during the update: starts next update
    w.Step(0.05f);
    EXPECT_FLOAT_EQ(X(c), 0.5f);
    // Another 1.5 s, in which the victim would have reached its end if the kill had not held.
    w.Step(0.05f, 30);
    EXPECT_EQ(X(b), bAt);
    EXPECT_EQ(bCompleted, 0);
}

// A settle tween lasts 0.1 s, six steps or seven if rounding leaves it just short, so two per
// update means at most 14 alive at once. Keeping finished ones would leave about 120 after the
// jump.
TEST_F(TweenTest, TweensStartedOnEveryUpdateOfAnotherSettleAndAreSwept) {
    // Shape of the slow gun toss: every update of a jump starts two short settle tweens.
    GameObject& holder = Make("holder");
    holder.transform.SetPosition({3, 1, 0});
    GameObject& gun = Make("gun");
    tw.Jump(gun, {3, 1, 0}, 3, 1, 1).OnUpdate([&] {
        // The parent is set before the settle tweens are made, because their local zero means the
        // holder's position; without a parent it would be the world origin.
        gun.transform.SetParent(&holder.transform);
        tw.LocalMove(gun, {0, 0, 0}, 0.1f);
        tw.LocalRotate(gun, {0, 0, 0}, 0.1f);
    });
    w.Step(1.0f / 60, 61);
    EXPECT_LE(tw.ActiveCount(), 14);
    w.Step(1.0f / 60, 10);
    EXPECT_EQ(tw.ActiveCount(), 0);
    EXPECT_NEAR(glm::length(gun.transform.LocalPosition()), 0, 1e-5f);
}

// Both tweens end in the same update, so b reaching 1 shows that the exception was caught around
// the callback and did not cut the update short.
TEST_F(TweenTest, FaultInACallbackIsLoggedAndTheOthersPlayOn) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    tw.LocalMoveX(a, 1, 0.1f).OnComplete([] { throw std::runtime_error("missing reference 'coin'"); });
    tw.LocalMoveX(b, 1, 0.1f);
    w.Step(0.1f);
    EXPECT_EQ(X(b), 1);
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(w.capture.lines.size(), 1u);
    EXPECT_EQ(w.capture.lines[0].text, "tween callback: missing reference 'coin'");
}

// Each setter on the finished tween still returns something to chain on, so calling code need not
// check whether the tween is alive.
TEST_F(TweenTest, SettersOnADeadHandleDoNothing) {
    GameObject& o = Make();
    TweenHandle h = tw.LocalMoveX(o, 1, 0.1f);
    w.Step(0.1f);
    h.SetEase(Ease::Linear).SetLoops(3).SetDelay(1).SetId("x").OnComplete([] {}).Kill();
    TweenHandle fresh = tw.LocalMoveX(o, 2, 0.1f);  // may reuse the slot: the old handle must not reach it
    h.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(TweenHandle().IsActive());
}

}  // namespace
}  // namespace twinhand
