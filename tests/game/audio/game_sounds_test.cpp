// The shipped game's sound and vibration bindings, played by the bot on the real content: each
// event of a level is heard through the registry, and the music follows its toggle at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/autoplay_bot.h"
#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { AudioManager::instance = {}; }
    void TearDown() override { AudioManager::instance = {}; }

    // Plays the first level with the bot until it ends (and a little after, for the panel's
    // sounds and the coins). Returns the plays per clip.
    std::map<std::string, int> PlayLevel(BotKind kind) {
        w.LoadContent(testing::ContentDir());
        bot = std::make_unique<AutoplayBot>(w.Get(), kind);
        w->SetPointerSource(bot.get());
        w->LoadSceneNow(0);
        int after = -1;
        for (int frame = 0; frame < 60 * 120 && after != 0; ++frame) {
            w.Step(1.0f / 60);
            const LevelManager* level = LevelManager::Instance.Get();
            if (after < 0 && level && (level->levelCompleted || level->levelFailed)) {
                after = 60 * 6;  // the bot taps on, the coins fly, the next scene loads
                completed = level->levelCompleted;
                failed = level->levelFailed;
            }
            if (after > 0) --after;
        }
        std::map<std::string, int> plays;
        for (const SilentAudio::Played& p : w.audio->played) ++plays[p.clip->name];
        return plays;
    }

    GameWorld w;
    std::unique_ptr<AutoplayBot> bot;
    bool completed = false, failed = false;
};

TEST_F(GameSoundsTest, AWonLevelSoundsEveryEventAndVariesTheShot) {
    std::map<std::string, int> plays = PlayLevel(BotKind::Auto);
    ASSERT_TRUE(completed);
    for (const char* clip : {"music.json", "click.json", "shoot.json", "hit.json", "death.json", "gate.json",
                             "complete.json", "coin.json"})
        EXPECT_GT(plays[clip], 0) << clip << " was never played";
    EXPECT_EQ(plays["failed.json"], 0);
    EXPECT_EQ(plays["music.json"], 1) << "the loop is started once, not at every frame";

    std::set<const AudioClip*> shotPitches;
    for (const SilentAudio::Played& p : w.audio->played)
        if (p.clip->name == "shoot.json") shotPitches.insert(p.clip);
    EXPECT_EQ(shotPitches.size(), 5u) << "shots cycle through five pitches";

    // Every pulse is brief while winning, and kills, coins and the complete panel each have
    // their own length.
    ASSERT_FALSE(w.vibration->vibrations.empty());
    for (long long ms : w.vibration->vibrations) EXPECT_LE(ms, 50);
    const std::set<long long> lengths(w.vibration->vibrations.begin(), w.vibration->vibrations.end());
    for (long long ms : {30, 8, 15, 40}) EXPECT_EQ(lengths.count(ms), 1u) << "no pulse of " << ms << " ms";
}

TEST_F(GameSoundsTest, ALostLevelSoundsAndVibratesLonger) {
    std::map<std::string, int> plays = PlayLevel(BotKind::Idle);
    ASSERT_TRUE(failed);
    EXPECT_EQ(plays["failed.json"], 1);
    EXPECT_EQ(plays["complete.json"], 0);
    ASSERT_FALSE(w.vibration->vibrations.empty());
    // Shots still in flight may burst an enemy (a short pulse) after the long one.
    EXPECT_GE(*std::max_element(w.vibration->vibrations.begin(), w.vibration->vibrations.end()), 300);
}

TEST_F(GameSoundsTest, TogglesSilenceSoundsAndMusicAtOnce) {
    w.settings->SetInt(stored_keys::kSFXStorer, stored_keys::kToggleOff);
    w.settings->SetInt(stored_keys::kVibStorer, stored_keys::kToggleOff);
    std::map<std::string, int> plays = PlayLevel(BotKind::Auto);
    EXPECT_EQ(plays.size(), 1u) << "only the music plays with sound effects off";
    EXPECT_TRUE(w.vibration->vibrations.empty());

    AudioManager& audio = *AudioManager::instance;
    ASSERT_TRUE(audio.IsPlaying("music"));
    w.settings->SetInt(stored_keys::kMusicStorer, stored_keys::kToggleOff);
    w.Step(1.0f / 60);
    EXPECT_FALSE(audio.IsPlaying("music"));
    w.settings->SetInt(stored_keys::kMusicStorer, 0);
    w.Step(1.0f / 60);
    EXPECT_TRUE(audio.IsPlaying("music"));

    // A scene load keeps the music running without starting it over.
    const size_t before = w.audio->playCount;
    w->LoadSceneNow(0);
    for (int i = 0; i < 10; ++i) w.Step(1.0f / 60);
    EXPECT_TRUE(audio.IsPlaying("music"));
    EXPECT_EQ(w.audio->playCount, before);
}

}  // namespace
}  // namespace twinhand
