// Timed routines: first step at once, waits in game time, owned and ended by their component.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/frame_pool.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

using testing::TestWorld;

// Starts coroutines on components, steps a TestWorld through game time and checks when each one
// resumes and what ends it. The components record their progress in plain fields, as times, frame
// numbers or call counts, which the tests read between steps. Once routines have finished, failed
// or lost their owner, the scheduler's count of running routines and the frame pool's count of
// live blocks are expected to be back at zero. Operations invoked by name, at once or after a
// delay, are covered as well.
class Runner : public Component {
public:
    std::vector<double> marks;
    // Leaves one mark per stage, so the number of marks tells how far the routine came: 1 while it
    // waits out the second, 2 during the one-frame wait, 3 when it has ended.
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

TEST(RoutineTest, FirstStepRunsInsideTheStartingCallThenWaitsInGameTime) {
    TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    w.Step(0.25f);
    r.StartRoutine(r.Ticks());
    // No step has been made since StartRoutine, so this mark can only come from the starting call.
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_DOUBLE_EQ(r.marks[0], 0.25);
    w.Step(0.25f, 3);  // t = 1.0
    EXPECT_EQ(r.marks.size(), 1u);
    w.Step(0.25f);  // t = 1.25 >= 0.25 + 1
    ASSERT_EQ(r.marks.size(), 2u);
    w.Step(0.25f);
    ASSERT_EQ(r.marks.size(), 3u);
    // The wait ended at 1.25, and NextFrame costs exactly one frame of 0.25.
    EXPECT_DOUBLE_EQ(r.marks[2], 1.5);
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
    // Both routines have made their first mark by now, so any further mark of this one would mean
    // that it was revived.
    deactivated.Object().SetActive(true);  // coming back does not revive it
    w.Run(2.0f, 0.1f);
    EXPECT_EQ(disabled.marks.size(), 3u);
    EXPECT_EQ(deactivated.marks.size(), 1u);
}

TEST(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.StartRoutine(r.Ticks());
    w->Destroy(r.Object());
    // Destruction waits for the end of a frame; this step carries it out, and the run after it
    // goes well past the one second wait.
    w.Step(0.1f);
    w.Run(2.0f, 0.1f);
    EXPECT_EQ(w->RunningRoutines(), 0u);
}

TEST(RoutineTest, SteadyStateRoutinesReuseTheirFrames) {
    TestWorld w;
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    for (int i = 0; i < 3; ++i) {
        r.StartRoutine(r.Ticks());
        // Long enough for the one second wait and the extra frame, so each routine has ended
        // before the next one starts.
        w.Run(1.2f, 0.1f);
    }
    EXPECT_EQ(frame_pool::LiveBlocks(), 0u);
}

TEST(RoutineTest, InvokeByNameNowAndAfterADelay) {
    TestWorld w;
    // Invoke looks operations up by their registered name, so this has to come before the calls
    // below.
    w.types.Component<Runner>("Runner").Operation("Op", &Runner::Op);
    auto& r = w->CreateObject("r").AddComponent<Runner>();
    r.Invoke("Op", 0.2f);
    w.Step(0.1f);
    EXPECT_EQ(r.calls, 0);
    w.Step(0.1f);
    EXPECT_EQ(r.calls, 1);
    // Called on the world without a delay, it runs the operation before returning, and the result
    // tells whether the name was found.
    EXPECT_TRUE(w->Invoke(r, "Op"));
    EXPECT_EQ(r.calls, 2);
    EXPECT_FALSE(w->Invoke(r, "Nope"));
    EXPECT_TRUE(w.capture.Contains("r: Runner has no operation 'Nope'"));
}

// Waits on a flag an Update hook raises on a chosen frame, once by polling and once with Until.
class Waiter : public Component {
public:
    void Update() override {
        // The counter is raised before the comparison, so it is at least 1 here and a raiseOnFrame
        // of 0 never matches; for that case the test sets the flag itself.
        if (++frames == raiseOnFrame) raised = true;
    }
    Routine Poll() {
        while (!raised) co_await NextFrame();
        polledAt = frames;
    }
    Routine Wait() {
        co_await Until([this] { return raised; });
        waitedAt = frames;
    }
    int frames = 0;
    int raiseOnFrame = 0;
    bool raised = false;
    int polledAt = -1;
    int waitedAt = -1;
};

TEST(RoutineTest, UntilGoesOnInTheSameFrameAsAPollingLoop) {
    for (const int raiseOnFrame : {0, 1, 4}) {  // 0: holds before the routine starts
        TestWorld w;
        auto& c = w->CreateObject("c").AddComponent<Waiter>();
        c.raiseOnFrame = raiseOnFrame;
        c.raised = raiseOnFrame == 0;
        // Brings frames to 1 before the routines start, so a flag raised on frame 0 or 1 is
        // already up and both waits fall through in the starting call.
        w.Step(0.1f);
        c.StartRoutine(c.Poll());
        c.StartRoutine(c.Wait());
        w.Step(0.1f, 6);
        EXPECT_EQ(c.waitedAt, c.polledAt) << "raised on frame " << raiseOnFrame;
        // The earliest frame a routine can see is 1, hence the maximum: 0 and 1 both give 1, and 4
        // gives 4.
        EXPECT_EQ(c.waitedAt, std::max(1, raiseOnFrame)) << "raised on frame " << raiseOnFrame;
    }
}

// A routine that awaits others: marks record who ran at which game time.
class Parent : public Component {
public:
    std::vector<std::pair<std::string, double>> marks;
    void Mark(const std::string& what) { marks.emplace_back(what, GetWorld().time.time); }
    // The name is taken by value, so the routine's own frame holds it across the wait and the
    // second mark does not depend on the caller's argument.
    Routine Leaf(std::string name, float wait) {
        Mark(name + " starts");
        co_await Seconds(wait);
        Mark(name + " ends");
    }
    Routine Middle() {
        co_await Leaf("first", 0.2f);
        co_await Leaf("second", 0.3f);
        Mark("middle ends");
    }
    Routine Top() {
        co_await Middle();
        Mark("top goes on");
        co_await Routine();  // nothing to wait for
        co_await NextFrame();
        Mark("top ends");
    }
    Routine Failing() {
        Mark("failing starts");
        // Puts the throw one frame later, so that it happens while the scheduler resumes the nest
        // and not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine AwaitsFailing() {
        co_await Failing();
        Mark("after the fault");
    }
    Routine TestThrows() {
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which cannot serve as a test.
        co_await Until([]() -> bool { throw std::runtime_error("bad test"); });
        Mark("after the bad test");
    }
    int polls = 0;
    Routine TestThrowsLater() {
        co_await Until([this]() -> bool {
            // The first poll falls in the starting call and one more in each frame after it, so
            // the third comes two frames on.
            if (++polls == 3) throw std::runtime_error("bad test");
            return false;
        });
        Mark("after the bad test");
    }
};

TEST(RoutineTest, AnAwaitedRoutineRunsNowAndItsParentGoesOnInTheStepItEnds) {
    TestWorld w;
    auto& p = w->CreateObject("p").AddComponent<Parent>();
    w.Step(0.1f);
    p.StartRoutine(p.Top());
    EXPECT_EQ(w->RunningRoutines(), 1u);  // one schedule entry for the whole nest
    w.Step(0.1f, 10);
    using Mark = std::pair<std::string, double>;
    const double t = 0.1;
    // The waits add up from 0.1: the first leaf ends at 0.3 and the second at 0.6. Middle and Top
    // go on at that same time, and Top ends one frame later at 0.7, which shows that awaiting the
    // empty routine cost no frame.
    const std::vector<Mark> expected = {
        {"first starts", t},      {"first ends", t + 0.2},  {"second starts", t + 0.2}, {"second ends", t + 0.5},
        {"middle ends", t + 0.5}, {"top goes on", t + 0.5}, {"top ends", t + 0.6},
    };
    ASSERT_EQ(p.marks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.marks[i].first, expected[i].first);
        // Game time is summed from float steps, so the times are compared with a tolerance.
        EXPECT_NEAR(p.marks[i].second, expected[i].second, 1e-6) << expected[i].first;
    }
    EXPECT_EQ(w->RunningRoutines(), 0u);
    EXPECT_EQ(frame_pool::LiveBlocks(), 0u);
}

// Arguments that convert to the promise's leading fields must not initialise them (C++20 builds
// an aggregate promise from the routine's arguments): a root marked nested never finds its nest.
Routine TakesFlags(bool, bool) { co_await NextFrame(); }

TEST(RoutineTest, ARoutinesArgumentsLeaveItsPromiseFresh) {
    // Release hands the coroutine over to the test, which must destroy it itself; it is not given
    // to a world, so the promise is read before anything has scheduled it.
    Routine::Handle h = TakesFlags(true, true).Release();
    const Routine::promise_type& p = h.promise();
    EXPECT_FALSE(p.waitFrame);
    EXPECT_FALSE(p.nested);
    EXPECT_EQ(p.link, &p);
    h.destroy();
}

TEST(RoutineTest, EndingTheOwnerEndsEveryRoutineOfTheNest) {
    TestWorld w;
    auto& p = w->CreateObject("p").AddComponent<Parent>();
    p.StartRoutine(p.Top());
    p.StartRoutine(p.TestThrowsLater());
    w.Step(0.1f);
    // Only 0.1 seconds have passed, so Top is inside its first leaf and the polling routine has
    // yet to reach the poll that throws.
    p.Object().SetActive(false);
    w.Step(0.1f, 10);
    ASSERT_EQ(p.marks.size(), 1u);
    EXPECT_EQ(p.marks[0].first, "first starts");
    EXPECT_EQ(w->RunningRoutines(), 0u);
    // The frames of Top, Middle and the leaf must all be freed, not just that of the routine that
    // was started.
    EXPECT_EQ(frame_pool::LiveBlocks(), 0u);
}

TEST(RoutineTest, AFaultInAnAwaitedRoutineOrAnUntilTestEndsTheRoutineWithOneWarning) {
    TestWorld w;
    w.types.Component<Parent>("Parent");
    auto& p = w->CreateObject("p").AddComponent<Parent>();
    p.StartRoutine(p.AwaitsFailing());
    p.StartRoutine(p.TestThrows());       // throws in the starting call
    p.StartRoutine(p.TestThrowsLater());  // throws in the scheduler, two frames on
    w.Step(0.1f, 5);
    // No step came before the start, so the time is 0. The mark after the await is missing because
    // the fault passes through the awaiting routine and ends it too.
    EXPECT_EQ(p.marks, (std::vector<std::pair<std::string, double>>{{"failing starts", 0}}));
    EXPECT_EQ(w.capture.Count("p: Parent.routine: boom"), 1);
    EXPECT_EQ(w.capture.Count("p: Parent.routine: bad test"), 1);  // the same fault twice: one line
    // The poll that threw was the last one: the ended routine is not asked again in the remaining
    // frames.
    EXPECT_EQ(p.polls, 3);
    EXPECT_EQ(w->RunningRoutines(), 0u);
    EXPECT_EQ(frame_pool::LiveBlocks(), 0u);
}

}  // namespace
}  // namespace twinhand
