// Timed routines: first step at once, waits in game time, owned and ended by their component.
#include <gtest/gtest.h>

#include "platform/core/frame_pool.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

using testing::TestWorld;

class Runner : public Component {
public:
    std::vector<double> marks;
    // Each mark records the game time at which a section runs: at the start, after the one second
    // wait, and one frame later. The number of marks therefore tells how far the routine got.
    Routine Ticks() {
        marks.push_back(GetWorld().time.time);
        co_await Seconds(1);
        marks.push_back(GetWorld().time.time);
        co_await NextFrame();
        marks.push_back(GetWorld().time.time);
    }
    void Op() { ++calls; }
    int calls = 0;
};

// Quarter-second steps are exact in binary, so times can be compared closely. Started at 0.25, the
// wait ends at 1.25 and the last section runs at 1.5.
TEST(RoutineTest, FirstStepRunsInsideTheStartingCallThenWaitsInGameTime) {
    TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    w.Step(0.25f);
    r.StartRoutine(r.Ticks());
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_DOUBLE_EQ(r.marks[0], 0.25);
    w.Step(0.25f, 3);  // t = 1.0
    EXPECT_EQ(r.marks.size(), 1u);
    w.Step(0.25f);  // t = 1.25 >= 0.25 + 1
    ASSERT_EQ(r.marks.size(), 2u);
    w.Step(0.25f);
    ASSERT_EQ(r.marks.size(), 3u);
    EXPECT_DOUBLE_EQ(r.marks[2], 1.5);
    // Running off the end of the routine removes it from the world's count.
    EXPECT_EQ(w->RunningRoutines(), 0u);
}

TEST(RoutineTest, DeactivationEndsARoutineButDisablingTheComponentDoesNot) {
    TestWorld w;
    auto& disabled = w->CreateObject("disabled").AddComponent<Runner>();
    auto& deactivated = w->CreateObject("deactivated").AddComponent<Runner>();
    disabled.StartRoutine(disabled.Ticks());
    deactivated.StartRoutine(deactivated.Ticks());
    disabled.SetEnabled(false);
    deactivated.Object().SetActive(false);
    deactivated.Object().SetActive(true);  // coming back does not revive it
    // Two seconds is well past the one second wait and the extra frame, so a surviving routine has
    // time to leave all three marks.
    w.Run(2.0f, 0.1f);
    EXPECT_EQ(disabled.marks.size(), 3u);
    EXPECT_EQ(deactivated.marks.size(), 1u);
}

TEST(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.StartRoutine(r.Ticks());
    w->Destroy(r.Object());
    // Destruction takes effect at the end of this step, and the owner's routine goes with it.
    w.Step(0.1f);
    w.Run(2.0f, 0.1f);
    EXPECT_EQ(w->RunningRoutines(), 0u);
}

TEST(RoutineTest, SteadyStateRoutinesReuseTheirFrames) {
    TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    for (int i = 0; i < 3; ++i) {
        r.StartRoutine(r.Ticks());
        // Long enough for the routine to finish within each pass, so no frame may still be held
        // after the loop.
        w.Run(1.2f, 0.1f);
    }
    EXPECT_EQ(frame_pool::LiveBlocks(), 0u);
}

TEST(RoutineTest, InvokeByNameNowAndAfterADelay) {
    TestWorld w;
    // Invoke finds operations by name, so the method has to be registered under that name first.
    w.types.Component<Runner>("Runner").Operation("Op", &Runner::Op);
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.Invoke("Op", 0.2f);
    w.Step(0.1f);
    EXPECT_EQ(r.calls, 0);
    w.Step(0.1f);
    EXPECT_EQ(r.calls, 1);
    // The world's Invoke calls at once and returns whether the operation exists; an unknown name
    // is reported and returns false.
    EXPECT_TRUE(w->Invoke(r, "Op"));
    EXPECT_EQ(r.calls, 2);
    EXPECT_FALSE(w->Invoke(r, "Nope"));
    EXPECT_TRUE(w.capture.Contains("r: Runner has no operation 'Nope'"));
}

}  // namespace
}  // namespace twinhand
