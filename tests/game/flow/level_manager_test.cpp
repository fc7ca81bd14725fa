/*
 * Drives a LevelManager by hand through its started, completed and failed states and checks three
 * results of each call: the flags, the panel on show and the analytics event. The fixture stores
 * the current level before it builds the scene, then runs one frame. The tests call the state
 * methods directly, so no play is simulated.
 */
#include "engine/core/require.h"
#include "flow_scene.h"
#include "game/flow/stored_keys.h"

namespace twinhand::testing {
namespace {

class LevelManagerTest : public FlowScene {
protected:
    LevelManagerTest() {
        w.settings->SetInt(stored_keys::kCurrentLevel, 3);
        Build(1);
        w.Step(0.02f);
    }
    // Compares all three flags at once, so a flag left over from the previous state fails the
    // check too.
    void ExpectFlags(bool started, bool completed, bool failed) const {
        EXPECT_EQ(state->levelStarted, started);
        EXPECT_EQ(state->levelCompleted, completed);
        EXPECT_EQ(state->levelFailed, failed);
    }
};

TEST_F(LevelManagerTest, EachStateSetsItsFlagsPanelAndEvent) {
    EXPECT_EQ(LevelManager::Instance.Get(), state);
    ExpectFlags(false, false, false);

    state->LevelStarted();
    ExpectFlags(true, false, false);
    EXPECT_EQ(ShownPanel(), kInGame);

    state->LevelCompleted();
    ExpectFlags(false, true, false);
    EXPECT_EQ(ShownPanel(), kComplete);

    state->LevelFailed();
    ExpectFlags(false, false, true);
    EXPECT_EQ(ShownPanel(), kFailed);

    const auto& e = w.analytics->events;
    // An assertion that stops the test, since the lines below index three events.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].event, "level_started");
    EXPECT_EQ(e[0].level, "3");
    EXPECT_EQ(e[1].event, "level_finished");
    EXPECT_TRUE(e[1].success);
    EXPECT_FLOAT_EQ(e[1].score, 1.0f);
    EXPECT_EQ(e[1].level, "3");
    // Failing shares its event name with completing; success and the score (0 against 1) tell them
    // apart.
    EXPECT_EQ(e[2].event, "level_finished");
    EXPECT_FALSE(e[2].success);
    EXPECT_FLOAT_EQ(e[2].score, 0.0f);
    EXPECT_EQ(e[2].level, "3");
}

// The panels are GameManager's fields, so a missing one is named the way LevelManager reaches it.
TEST_F(LevelManagerTest, AMissingPanelIsNamedThroughGameManagersSingleton) {
    manager->inGamePanel = Weak<GameObject>();
    try {
        state->LevelStarted();
        // Reached only when LevelStarted returns without throwing.
        ADD_FAILURE() << "a missing panel was not reported";
    } catch (const Fault& fault) {
        EXPECT_STREQ(fault.what(), "missing reference 'GameManager.Instance.inGamePanel'");
    }
}

// A failure does not lock the level: completing afterwards clears the failed flag and adds a
// second finish event.
TEST_F(LevelManagerTest, CompletingAfterFailingEndsCompleted) {
    state->LevelStarted();
    state->LevelFailed();
    state->LevelCompleted();
    ExpectFlags(false, true, false);
    EXPECT_EQ(ShownPanel(), kComplete);
    ASSERT_EQ(w.analytics->events.size(), 3u);
    EXPECT_FALSE(w.analytics->events[1].success);
    EXPECT_TRUE(w.analytics->events[2].success);
}

}  // namespace
}  // namespace twinhand::testing
