// The level observer behind the headless lines and the level check, on the shipped first level: a
// level is reported once, when the scene after it loads, with figures that agree with each other;
// a level that ended just before the run stops is reported by Flush; the line stays one line
// whatever the level's name holds. And the quiet meter's longest stretch.
#include "app/level_observer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;
constexpr float kFrame = 1.0f / 60;
constexpr int kFrameLimit = 60 * 120;

class LevelObserverTest : public ::testing::Test {
protected:
    void SetUp() override { AudioManager::instance = {}; }
    void TearDown() override { AudioManager::instance = {}; }

    void Start(BotKind kind) {
        w.LoadContent(testing::ContentDir());
        bot = std::make_unique<AutoplayBot>(w.Get(), kind);
        w->SetPointerSource(bot.get());
        ASSERT_TRUE(w->LoadSceneNow(0));
        observer = std::make_unique<LevelObserver>(w.Get());
    }
    // Steps until the level in play has ended; returns the frames stepped (kFrameLimit: never).
    int RunToTheEnd() {
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            w.Step(kFrame);
            EXPECT_FALSE(observer->AfterFrame()) << "reported at frame " << frame << ", before the next scene";
            const LevelManager* level = LevelManager::Instance.Get();
            if (level && (level->levelCompleted || level->levelFailed)) return frame;
        }
        return kFrameLimit;
    }
    // Renames the level in play (the observer reads the name when the scene begins).
    void NameTheLevel(const std::string& name) {
        for (const Weak<GameObject>& level : GameManager::Instance->levels)
            if (level && level->ActiveSelf()) level->name = name;
    }

    GameWorld w;
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<LevelObserver> observer;
};

TEST_F(LevelObserverTest, AWonLevelIsReportedOnceWhenTheNextSceneLoads) {
    Start(BotKind::Auto);
    ASSERT_LT(RunToTheEnd(), kFrameLimit);
    const int scenes = w->ScenesLoaded();
    int reports = 0;
    for (int frame = 0; frame < 60 * 20 && w->ScenesLoaded() == scenes; ++frame) {
        w.Step(kFrame);
        reports += observer->AfterFrame() ? 1 : 0;
    }
    ASSERT_GT(w->ScenesLoaded(), scenes) << "the bot did not go on to the next level";
    EXPECT_EQ(reports, 1);

    const LevelReport& r = observer->Report();
    EXPECT_EQ(r.level, 0);
    EXPECT_EQ(r.object, "Level 1: Warm-up");
    EXPECT_TRUE(r.completed);
    EXPECT_GT(r.frames, 25 * 60) << "the level takes about 30 s";
    EXPECT_LT(r.frames, 40 * 60);
    EXPECT_GT(r.kills, 0);
    EXPECT_GT(r.hits, 0);
    EXPECT_GE(r.hits, r.kills) << "every kill took at least one hit";
    EXPECT_LT(r.hits, r.shots);
    EXPECT_GT(r.closest, 0);
    EXPECT_FLOAT_EQ(r.walkSpeed, 2.5f);
    EXPECT_GE(r.fastestSpeed, r.walkSpeed);
    EXPECT_GT(r.longestQuiet, 0);
    EXPECT_LT(r.longestQuiet, static_cast<double>(r.frames) * kFrame);
    EXPECT_GT(r.coins, 0) << "the reward is paid before the next scene";
    EXPECT_EQ(r.coins, w.settings->GetInt(stored_keys::kCoins, 0));
    EXPECT_EQ(observer->Line(), "level=0 object=Level 1: Warm-up result=completed frames=" + std::to_string(r.frames) +
                                    " shots=" + std::to_string(r.shots) + " kills=" + std::to_string(r.kills) +
                                    " coins=" + std::to_string(r.coins));
}

// Level 2 makes enemies while it runs; each is watched from the frame it appears, however few
// objects it is built of, so the kills reported are the level's own count.
TEST_F(LevelObserverTest, EveryKillIsCountedAlsoOfEnemiesMadeDuringTheLevel) {
    w.settings->SetInt(stored_keys::kCurrentLevel, 1);
    Start(BotKind::Auto);
    ASSERT_LT(RunToTheEnd(), kFrameLimit);
    const int kills = LevelManager::Instance->kills;
    w.Step(kFrame);
    ASSERT_TRUE(observer->Flush());
    EXPECT_EQ(observer->Report().object, "Level 2: Straight Shots");
    EXPECT_GT(kills, 0);
    EXPECT_EQ(observer->Report().kills, kills);
}

TEST_F(LevelObserverTest, FlushReportsALevelThatEndedBeforeTheRunStopsAndOnlyThen) {
    Start(BotKind::Idle);
    w.Step(kFrame);
    NameTheLevel(std::string("Warm\nup\0\x7f", 9));  // before the observer sees the level begin
    EXPECT_FALSE(observer->AfterFrame());
    EXPECT_FALSE(observer->Flush()) << "nothing has ended yet";
    ASSERT_LT(RunToTheEnd(), kFrameLimit);
    w.Step(kFrame);
    EXPECT_FALSE(observer->AfterFrame());

    ASSERT_TRUE(observer->Flush());
    EXPECT_FALSE(observer->Report().completed);
    EXPECT_FALSE(observer->Flush()) << "a level is flushed once";
    const std::string line = observer->Line();
    EXPECT_EQ(line.rfind("level=0 object=Warm?up?? result=failed frames=", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(QuietMeterTest, TheLongestQuietStretchAndWhenItBeganIntoTheLevel) {
    QuietMeter meter;
    LevelReport report;
    const double started = 1;
    meter.quietSince = started;
    const struct {
        double now;
        bool busy;
    } frames[] = {{1.5, false}, {2.0, true}, {2.5, false}, {3.0, false}, {3.5, false}, {4.0, true}, {4.5, false}};
    for (const auto& f : frames) meter.Frame(f.now, started, f.busy, report);
    EXPECT_DOUBLE_EQ(report.longestQuiet, 1.5) << "from the busy moment at 2.0 s to 3.5 s";
    EXPECT_DOUBLE_EQ(report.longestQuietFrom, 1.0) << "1 s into the level";
}

}  // namespace
}  // namespace twinhand
