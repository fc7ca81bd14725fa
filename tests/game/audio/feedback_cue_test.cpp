// Vibration patterns of a feedback cue and the hand-over cue of the gun: every pulse goes
// through the vibration toggle, later pulses keep their timing, and a gun that lands in another
// holder buzzes once per landing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/audio/feedback_cue.h"
#include "game/audio/hand_over_cue.h"
#include "game/flow/game_manager.h"
#include "game/flow/stored_keys.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;
constexpr float kFrame = 1.0f / 100;

class FeedbackCueTest : public ::testing::Test {
protected:
    FeedbackCueTest() {
        GameManager& manager = w.Spawn<GameManager>("GameManager");
        World& world = w.Get();
        manager.startPanel = &world.CreateObject("StartPanel");
        manager.inGamePanel = &world.CreateObject("InGamePanel");
        manager.levelCompletePanel = &world.CreateObject("LevelCompletePanel");
        manager.levelFailedPanel = &world.CreateObject("LevelFailedPanel");
        cue = &w.Spawn<FeedbackCue>("Cue");
        cue->when = CueMoment::OnCall;
        w.Step(kFrame);
    }

    // The pulses recorded while stepping seconds of game time, each with the frame it came in.
    std::vector<std::pair<long long, int>> Run(float seconds) {
        std::vector<std::pair<long long, int>> pulses;
        for (int frame = 0; static_cast<float>(frame) * kFrame < seconds; ++frame) {
            const size_t before = w.vibration->vibrations.size();
            if (frame == 0) cue->Play();
            w.Step(kFrame);
            for (size_t i = before; i < w.vibration->vibrations.size(); ++i)
                pulses.emplace_back(w.vibration->vibrations[i], frame);
        }
        return pulses;
    }

    GameWorld w;
    FeedbackCue* cue = nullptr;
};

TEST_F(FeedbackCueTest, APatternPulsesAfterEachPauseAndTheToggleSilencesEveryPulse) {
    cue->vibrate = 20;
    cue->pattern = {60, 30, 40, 50};
    const auto pulses = Run(0.5f);
    ASSERT_EQ(pulses.size(), 3u);
    EXPECT_EQ(pulses[0], std::make_pair(20LL, 0));
    // 20 ms pulse + 60 ms pause, then 30 ms + 40 ms: frames of 10 ms.
    EXPECT_EQ(pulses[1].first, 30);
    EXPECT_NEAR(pulses[1].second, 8, 1);
    EXPECT_EQ(pulses[2].first, 50);
    EXPECT_NEAR(pulses[2].second, 15, 1);

    w.settings->SetInt(stored_keys::kVibStorer, stored_keys::kToggleOff);
    EXPECT_TRUE(Run(0.5f).empty());
}

TEST_F(FeedbackCueTest, WithoutAPatternOrWithAnOddTailItPulsesOnce) {
    cue->vibrate = 8;
    EXPECT_EQ(Run(0.3f).size(), 1u);
    cue->pattern = {40};  // a pause with no pulse after it
    EXPECT_EQ(Run(0.3f).size(), 1u);
}

TEST_F(FeedbackCueTest, TheGunBuzzesOnceForEachHolderItLandsIn) {
    World& world = w.Get();
    GameObject& right = world.CreateObject("RightHolder");
    GameObject& left = world.CreateObject("LeftHolder");
    GameObject& gun = world.CreateObject("Gun", &right.transform);
    FeedbackCue& gunCue = gun.AddComponent<FeedbackCue>();
    gunCue.when = CueMoment::OnCall;
    gunCue.vibrate = 12;
    gun.AddComponent<HandOverCue>();
    w.Step(kFrame, 5);
    EXPECT_TRUE(w.vibration->vibrations.empty()) << "the first holder is no hand-over";

    gun.transform.SetParent(&left.transform, true);
    w.Step(kFrame, 5);
    EXPECT_EQ(w.vibration->vibrations, (std::vector<long long>{12}));
    gun.transform.SetParent(&right.transform, true);
    w.Step(kFrame);
    EXPECT_EQ(w.vibration->vibrations.size(), 2u);
}

// Which moment of its object's life plays a cue. No frame runs, so the game manager (made the
// instance by its Awake) needs no panels.
struct CueCase {
    CueMoment when;
    // Vibrations after: waking, stopping, a contact tagged Enemy, one tagged Player, Play.
    std::vector<size_t> after;
};

class FeedbackCueMomentTest : public ::testing::TestWithParam<CueCase> {
protected:
    void SetUp() override { GameManager::Instance = {}; }
    void TearDown() override { GameManager::Instance = {}; }

    // Wakes, stops, touches and calls a cue, noting the vibrations after each.
    std::vector<size_t> Drive(CueMoment when) {
        GameObject& object = w->CreateObject("Cue");
        object.SetActive(false);
        FeedbackCue& cue = object.AddComponent<FeedbackCue>();
        cue.when = when;
        cue.vibrate = 40;
        Collider& enemy = w.Spawn<BoxCollider>("Enemy");
        enemy.Object().tag = "Enemy";
        Collider& player = w.Spawn<BoxCollider>("Player");
        player.Object().tag = "Player";
        std::vector<size_t> counts;
        auto note = [&] { counts.push_back(w.vibration->vibrations.size()); };
        object.SetActive(true);
        note();
        object.SetActive(false);
        note();
        cue.OnTriggerEnter(enemy);
        note();
        cue.OnTriggerEnter(player);
        note();
        cue.Play();
        note();
        return counts;
    }

    testing::GameWorld w;
};

TEST_P(FeedbackCueMomentTest, PlaysAtItsMomentAndWheneverCalled) {
    w.Spawn<GameManager>("Game");  // Awake makes it the instance; no frame runs its Start
    EXPECT_EQ(Drive(GetParam().when), GetParam().after);
    for (long long ms : w.vibration->vibrations) EXPECT_EQ(ms, 40);
}

INSTANTIATE_TEST_SUITE_P(Moments, FeedbackCueMomentTest,
                         ::testing::Values(CueCase{CueMoment::OnEnable, {1, 1, 1, 1, 2}},
                                           CueCase{CueMoment::OnDisable, {0, 1, 1, 1, 2}},
                                           CueCase{CueMoment::OnTouch, {0, 0, 1, 1, 2}},
                                           CueCase{CueMoment::OnCall, {0, 0, 0, 0, 1}}));

TEST_F(FeedbackCueMomentTest, NothingPlaysWithoutAGameManagerOrWithVibrationOff) {
    EXPECT_EQ(Drive(CueMoment::OnEnable), (std::vector<size_t>{0, 0, 0, 0, 0}));
    w.Spawn<GameManager>("Game");
    w.settings->SetInt(stored_keys::kVibStorer, stored_keys::kToggleOff);
    EXPECT_EQ(Drive(CueMoment::OnEnable), (std::vector<size_t>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace twinhand
