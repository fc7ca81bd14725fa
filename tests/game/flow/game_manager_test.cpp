/*
 * Checks GameManager against the stored values it reads and writes: the level shown at launch, the
 * coins, the vibration and sound switches, and the move from the start screen into play. Build
 * only assembles the scene; the first Step then runs Start, so a stored level has to be in place
 * before that. Several tests rewrite the store while the manager lives and expect the next call to
 * follow the new value, so a cached copy would fail them.
 */
#include <climits>

#include "engine/effects/particle_effect.h"
#include "flow_scene.h"
#include "game/audio/audio_manager.h"
#include "game/flow/stored_keys.h"
#include "support/temp_content.h"

namespace twinhand::testing {
namespace {

using GameManagerTest = FlowScene;
namespace keys = stored_keys;

TEST_F(GameManagerTest, FirstLaunchShowsTheStartScreenWithTheFirstLevel) {
    Build(5);
    w.Step(0.02f);
    EXPECT_EQ(ShownPanel(), kStart);
    for (Text* t : coinLabels) EXPECT_EQ(t->text, "0");
    EXPECT_EQ(levelLabel->text, "level 0");
    EXPECT_EQ(ActiveLevel(), 0);
}

struct LoopedLevel {
    // The saved level number, how many level objects the scene has, and the index of the one that
    // must be active.
    int stored, count, active;
};
class LoopedLevelTest : public FlowScene, public ::testing::WithParamInterface<LoopedLevel> {};

// Negative stored levels come only from a damaged store; they must still pick a level.
TEST_P(LoopedLevelTest, StoredLevelWrapsOntoTheLevelObjects) {
    w.settings->SetInt(keys::kCurrentLevel, GetParam().stored);
    Build(GetParam().count);
    w.Step(0.02f);
    EXPECT_EQ(ActiveLevel(), GetParam().active);
}
// In C++ the remainder keeps the sign, so negative levels need shifting: -7 % 5 is -2, and adding
// 5 gives 3. INT_MIN % 5 is -3, which gives 2, while INT_MAX % 5 is 2 directly.
INSTANTIATE_TEST_SUITE_P(Levels, LoopedLevelTest,
                         ::testing::Values(LoopedLevel{4, 5, 4}, LoopedLevel{5, 5, 0}, LoopedLevel{7, 5, 2},
                                           LoopedLevel{12, 1, 0}, LoopedLevel{INT_MAX, 5, 2}, LoopedLevel{-1, 5, 4},
                                           LoopedLevel{-7, 5, 3}, LoopedLevel{INT_MIN, 5, 2}));

TEST_F(GameManagerTest, StoredLevelSevenIsShownAndReportedAsSeven) {
    w.settings->SetInt(keys::kCurrentLevel, 7);
    Build(5);
    w.Step(0.02f);
    // Only the choice of object wraps, 7 % 5 = 2; the label and the analytics event keep the
    // stored 7.
    EXPECT_EQ(ActiveLevel(), 2);
    EXPECT_EQ(levelLabel->text, "level 7");
    manager->TapToPlay();
    ASSERT_EQ(w.analytics->events.size(), 1u);
    EXPECT_EQ(w.analytics->events[0].event, "level_started");
    EXPECT_EQ(w.analytics->events[0].level, "7");
}

TEST_F(GameManagerTest, WithoutLevelObjectsNothingActivatesAndTheHandStaysStill) {
    // With no level objects there is nothing to wrap onto, and a remainder by zero would be
    // undefined. Play must still start.
    Build(0);
    w.Step(0.02f);
    w.Run(0.5f);
    EXPECT_EQ(hand->transform.LocalPosition().x, 0);
    manager->TapToPlay();
    EXPECT_TRUE(state->levelStarted);
    EXPECT_EQ(ShownPanel(), kInGame);
}

TEST_F(GameManagerTest, TutorialHandSwaysToTheRightAndBack) {
    Build(1);
    w.Step(0.05f, 10);  // the sway starts in the first frame
    EXPECT_NEAR(hand->transform.LocalPosition().x, 125, 0.5f);
    // A yoyo mirrors itself around its turn, so the same x at 0.5 s and 1.5 s fits a turn at 1 s.
    // A one-way move would be elsewhere by now.
    w.Step(0.05f, 20);  // yoyo: on its way back
    EXPECT_NEAR(hand->transform.LocalPosition().x, 125, 0.5f);
    EXPECT_LT(w.tweens->ActiveCount(), 2);  // one endless tween, not one per frame
}

TEST_F(GameManagerTest, CoinChangesAreStoredAndShown) {
    struct Case {
        int stored;
        bool increase;
        int amount;
        int expected;
    };
    Build(1);
    w.Step(0.02f);
    // Results stay within 0 and INT_MAX: 30 - 50 stops at 0, and INT_MAX - 5 + 10 stops at
    // INT_MAX. Taking INT_MIN from 5 adds 2147483648, which an int cannot hold, so negating the
    // amount as an int would overflow.
    for (const Case& c : {Case{30, false, 50, 0}, Case{30, false, 30, 0}, Case{30, false, 10, 20},
                          Case{0, false, INT_MAX, 0}, Case{30, true, 20, 50}, Case{INT_MAX - 5, true, 10, INT_MAX},
                          Case{INT_MAX, true, INT_MAX, INT_MAX}, Case{5, false, INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.increase ? " + " : " - ") + std::to_string(c.amount));
        w.settings->SetInt(keys::kCoins, c.stored);
        if (c.increase)
            manager->IncreaseTotalCoinsBy(c.amount);
        else
            manager->DecreaseTotalCoinsBy(c.amount);
        EXPECT_EQ(w.settings->GetInt(keys::kCoins, -1), c.expected);
        EXPECT_EQ(manager->GetCoins(), c.expected);
        for (Text* t : coinLabels) EXPECT_EQ(t->text, std::to_string(c.expected));
    }
}

TEST_F(GameManagerTest, SaveLevelAdvancesTheStoreButNotTheLabels) {
    w.settings->SetInt(keys::kCurrentLevel, 3);
    Build(5);
    w.Step(0.02f);
    manager->SaveLevel();
    EXPECT_EQ(w.settings->GetInt(keys::kCurrentLevel, -1), 4);
    EXPECT_EQ(levelLabel->text, "level 3");
    // At the top of the range the level stays put, since INT_MAX + 1 would overflow.
    w.settings->SetInt(keys::kCurrentLevel, INT_MAX);
    manager->SaveLevel();
    EXPECT_EQ(w.settings->GetInt(keys::kCurrentLevel, -1), INT_MAX);
}

TEST_F(GameManagerTest, VibrationIsBlockedOnlyByExactlyOne) {
    Build(1);
    struct Case {
        int stored;
        bool vibrates;
    };
    // The values 2 and -1 show that the switch is compared with 1, not taken as true or false. No
    // Step has run, so the result does not depend on Start.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.stored);
        w.vibration->vibrations.clear();
        w.settings->SetInt(keys::kVibStorer, c.stored);
        manager->VibrateWithAmountAs(40);
        EXPECT_EQ(w.vibration->vibrations, c.vibrates ? std::vector<long long>{40} : std::vector<long long>{});
    }
}

TEST_F(GameManagerTest, SoundEffectsAreBlockedOnlyByExactlyOne) {
    TempContent content;
    content.WriteWav("shoot.wav", 0.1f);
    SilentAudio& audio = content.UseSilentAudio(w.Get(), w.log);
    Build(1);
    manager->PlaySound("shoot");  // no registry yet: nothing to hand the name to
    GameObject& registryObject = w->CreateObject("Audio");
    // The object is inactive while its registry is filled, so that the sound list is complete by
    // the time activation takes place.
    registryObject.SetActive(false);
    AudioManager& registry = registryObject.AddComponent<AudioManager>();
    registry.sounds.push_back(Sound{"shoot", "shoot.wav", 1, 1, false, {}, true});
    registryObject.SetActive(true);
    struct Case {
        int stored;
        bool plays;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.stored);
        // playCount keeps growing from case to case, so each case measures from its own starting
        // count.
        const size_t before = audio.playCount;
        w.settings->SetInt(keys::kSFXStorer, c.stored);
        manager->PlaySound("shoot");
        EXPECT_EQ(audio.playCount - before, c.plays ? 1u : 0u);
    }
}

TEST_F(GameManagerTest, TapToPlayFadesTheTutorialAwayAndTheRefreshPanelIn) {
    Build(1);
    w.Step(0.02f);
    manager->TapToPlay();
    EXPECT_TRUE(state->levelStarted);
    w.Run(0.6f);
    EXPECT_FLOAT_EQ(handGroup->alpha, 0);
    EXPECT_FLOAT_EQ(refreshGroup->alpha, 1);
}

TEST_F(GameManagerTest, TapToPlayWithoutTutorialHandLeavesTheRefreshPanel) {
    Build(1, false);
    w.Step(0.02f);
    manager->TapToPlay();
    w.Run(0.6f);
    EXPECT_TRUE(state->levelStarted);
    // The refresh panel's fade depends on the tutorial hand: without one it keeps the 0.25 that
    // Build gave it.
    EXPECT_FLOAT_EQ(refreshGroup->alpha, 0.25f);
}

TEST_F(GameManagerTest, PlayEffectPlaysEveryFinishingEffect) {
    Build(1);
    ParticleEffect& left = w.Spawn<ParticleEffect>("Left");
    ParticleEffect& right = w.Spawn<ParticleEffect>("Right");
    manager->finishingLineEffect = {&left, &right};
    w.Step(0.02f);
    manager->PlayEffect();
    EXPECT_TRUE(left.IsAlive());
    EXPECT_TRUE(right.IsAlive());
}

}  // namespace
}  // namespace twinhand::testing
