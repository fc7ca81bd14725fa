// The music loop keeps the registry's music playing while the music toggle is on and silent while
// it is off, a frame after each switch, without restarting a loop that plays.
#include <gtest/gtest.h>

#include "game/audio/audio_manager.h"
#include "game/flow/stored_keys.h"
#include "support/game_world.h"
#include "support/temp_content.h"

namespace twinhand::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

class MusicLoopTest : public ::testing::Test {
protected:
    // The instance is static and outlasts a test's world, so it is cleared before and after each
    // test. The scene is only written here, not loaded, which lets a test set the toggle before
    // the music loop first runs.
    void SetUp() override {
        AudioManager::instance = {};
        content.WriteWav("theme.wav", 0.2f);
        content.Write("scenes/index.json", R"({"scenes": ["game"]})");
        content.Write("scenes/game.json", R"({"objects": [
          {"name": "Audio", "components": [
            {"type": "AudioManager", "sounds": [
              {"name": "theme", "clip": "theme.wav", "volume": 0.5, "pitch": 1, "loop": true, "isSFX": false}]},
            {"type": "MusicLoop", "sound": "theme"}]}
        ]})");
        audio = &content.UseSilentAudio(w.Get(), w.log);
        w.LoadContent(content.path);
    }
    void TearDown() override { AudioManager::instance = {}; }

    // Includes one frame after the load, so the music loop has already acted when this returns. A
    // failed assertion here leaves this helper but not the calling test.
    void Load() {
        ASSERT_TRUE(w->LoadSceneNow(0));
        w.Step(kFrame);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) w.Step(kFrame);
    }
    // Needs a loaded scene, since it goes through the instance that SetUp cleared.
    bool Playing() { return AudioManager::instance->IsPlaying("theme"); }

    GameWorld w;
    TempContent content;
    SilentAudio* audio = nullptr;
};

TEST_F(MusicLoopTest, StartsWithTheSceneAndPlaysOnWithoutStartingOver) {
    Load();
    EXPECT_TRUE(Playing());
    Run(60);  // past the clip's own length: the loop goes round, it is not started again
    EXPECT_TRUE(Playing());
    EXPECT_EQ(audio->playCount, 1u);
}

TEST_F(MusicLoopTest, FollowsEachSwitchOfTheToggleOneFrameLater) {
    Load();
    // The play counts are running totals that include the start made by Load: switching off leaves
    // the total alone and switching on adds one, giving 1, 2, 2, 3.
    const struct {
        int toggle;
        bool playing;
        size_t plays;
    } switches[] = {
        {stored_keys::kToggleOff, false, 1}, {0, true, 2}, {stored_keys::kToggleOff, false, 2}, {0, true, 3}};
    for (const auto& s : switches) {
        w.settings->SetInt(stored_keys::kMusicStorer, s.toggle);
        w.Step(kFrame);
        EXPECT_EQ(Playing(), s.playing) << "toggle " << s.toggle;
        EXPECT_EQ(audio->playCount, s.plays) << "toggle " << s.toggle;
    }
}

TEST_F(MusicLoopTest, StaysSilentFromTheStartWhileTheToggleIsOff) {
    w.settings->SetInt(stored_keys::kMusicStorer, stored_keys::kToggleOff);
    Load();
    Run(10);
    EXPECT_FALSE(Playing());
    // A count of zero also rules out music that was started and stopped again within these frames,
    // which the check above would miss.
    EXPECT_EQ(audio->playCount, 0u);
}

TEST_F(MusicLoopTest, MusicStoppedByOthersWhileTheToggleIsOnStartsAgain) {
    Load();
    // Stops the source without touching the toggle, so the loop has to notice the silence itself
    // and play a second time.
    AudioManager::instance->StopAll();
    EXPECT_FALSE(Playing());
    w.Step(kFrame);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(audio->playCount, 2u);
}

}  // namespace
}  // namespace twinhand::testing
