// The game loop's turns as a host sees them: the steps due, which one is shown, the present, and
// each way the loop ends.
#include "engine/loop/game_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/test_world.h"

namespace twinhand::testing {
namespace {

// Writes what the loop asks of it: B (turn begins), L (lead), s/S (a step, S the one shown), a
// (after a step), R (redraw), P (present); pauses and ends where told.
class Trace final : public LoopHost {
public:
    bool BeginTurn() override {
        calls += "B";
        return turnsLeft-- > 0;
    }
    bool Paused() override { return pausedTurns > 0 && pausedTurns-- > 0; }
    void Lead(double seconds) override {
        calls += "L";
        lead = seconds;
    }
    void BeforeStep(bool shown) override { calls += shown ? "S" : "s"; }
    void Redraw() override { calls += "R"; }
    bool AfterStep() override {
        calls += "a";
        return --stepsLeft > 0;
    }
    void Present() override { calls += "P"; }

    std::string calls;
    double lead = -1;
    int turnsLeft = 1000;
    int stepsLeft = 1000;
    int pausedTurns = 0;
};

TEST(GameLoop, FixedPacingRunsOneShownStepATurnUntilTheLimit) {
    TestWorld w;
    GameLoop loop(w.Get(), LoopPacing{LoopPacing::Kind::Fixed, 30, 3});
    Trace host;
    loop.Run(host);  // here, to its end
    EXPECT_EQ(host.calls, "BSaPBSaPBSaP");
    EXPECT_EQ(loop.Steps(), 3);
    EXPECT_EQ(loop.Step(), 1.0f / 30.0f);
    EXPECT_DOUBLE_EQ(w->time.time, 3 * static_cast<double>(1.0f / 30.0f));
    EXPECT_FALSE(loop.Turn(host));  // ended for good
}

TEST(GameLoop, TheHostEndsItBeforeATurnOrAtOnceAfterAStep) {
    TestWorld w;
    {
        GameLoop loop(w.Get(), LoopPacing{});
        Trace host;
        host.stepsLeft = 2;
        loop.Run(host);
        EXPECT_EQ(host.calls, "BSaPBSa");  // no present after the step that ended it
    }
    {
        GameLoop loop(w.Get(), LoopPacing{});
        Trace host;
        host.turnsLeft = 1;
        loop.Run(host);
        EXPECT_EQ(host.calls, "BSaPB");
        EXPECT_EQ(loop.Steps(), 1);
    }
}

TEST(GameLoop, APausedTurnRunsNoStep) {
    TestWorld w;
    GameLoop loop(w.Get(), LoopPacing{LoopPacing::Kind::Fixed, 60, 1});
    Trace host;
    host.pausedTurns = 2;
    EXPECT_TRUE(loop.Turn(host));
    EXPECT_TRUE(loop.Turn(host));
    EXPECT_EQ(w->time.time, 0);
    EXPECT_TRUE(loop.Turn(host));
    EXPECT_FALSE(loop.Turn(host));
    EXPECT_EQ(host.calls, "BBBSaP");
}

TEST(GameLoop, RealTimeHandsOutTheStepsDueAndShowsOnlyTheLast) {
    TestWorld w;
    GameLoop loop(w.Get(), LoopPacing{LoopPacing::Kind::RealTime, 60});
    Trace host;
    // About three steps of 1/60 s; at most four (the pacer's limit), however late the turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(loop.Turn(host));
    const std::string calls = host.calls;
    ASSERT_GE(loop.Steps(), 2) << calls;
    EXPECT_LE(loop.Steps(), 4) << calls;
    std::string expected = "BL";
    for (long long i = 1; i < loop.Steps(); ++i) expected += "sa";
    EXPECT_EQ(calls, expected + "SaP");
    EXPECT_EQ(loop.Step(), static_cast<float>(1.0 / 60));
    EXPECT_EQ(loop.Stats().Count(), 0u);  // the first frame has no start to measure from
    EXPECT_GE(host.lead, 0);
    EXPECT_LT(host.lead, 1.0 / 60);
}

TEST(GameLoop, ADisplayFasterThanTheStepsGetsAPictureOfEachFrame) {
    TestWorld w;
    // Turns capped at 1000 a second: most come before a step of 1/60 s is due.
    GameLoop loop(w.Get(), LoopPacing{LoopPacing::Kind::RealTime, 60, 0, 1000});
    Trace host;
    bool pictureWithoutStep = false;
    for (int turn = 0; turn < 20 && !pictureWithoutStep; ++turn) {
        host.calls.clear();
        ASSERT_TRUE(loop.Turn(host));
        pictureWithoutStep = host.calls == "BLRP";
    }
    EXPECT_TRUE(pictureWithoutStep) << host.calls;
}

}  // namespace
}  // namespace twinhand::testing
