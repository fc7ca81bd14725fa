/*
 * Checks how the sound registry picks, plays and stops sounds, with a silent audio back end that
 * records each play. The fixture writes clips and a scene into temporary content, loads the scene
 * and keeps the registry it finds there. Its tests call that registry by sound name, then compare
 * the recorded plays, the state of the sources and the captured log. The last two tests build
 * registries directly in a world, with no scene and no sounds.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "game/audio/audio_manager.h"
#include "game/flow/stored_keys.h"
#include "support/game_world.h"
#include "support/temp_content.h"

namespace twinhand::testing {
namespace {

// One scene with a sound registry: two entries named "shoot" (only the first may ever play), a
// looping music entry, and an effect with its own volume and pitch.
class AudioManagerTest : public ::testing::Test {
protected:
    // Tests reach entries by index, so their order matters: 0 is the first shoot and 3 is toss.
    // The files are written before the content folder is loaded, and the instance is taken once
    // the scene is in.
    AudioManagerTest() {
        content.WriteWav("shoot.wav", 0.2f);
        content.WriteWav("shoot2.wav", 0.2f);
        content.WriteWav("theme.wav", 0.2f);
        content.WriteWav("toss.wav", 0.2f);
        content.Write("scenes/index.json", R"({"scenes": ["game"]})");
        content.Write("scenes/game.json", R"({"objects": [
          {"name": "Audio", "components": [{"type": "AudioManager", "sounds": [
            {"name": "shoot", "clip": "shoot.wav", "volume": 1, "pitch": 1, "loop": false, "isSFX": true},
            {"name": "shoot", "clip": "shoot2.wav", "volume": 1, "pitch": 1, "loop": false, "isSFX": true},
            {"name": "theme", "clip": "theme.wav", "volume": 0.5, "pitch": 1, "loop": true, "isSFX": false},
            {"name": "toss", "clip": "toss.wav", "volume": 0.8, "pitch": 1.5, "loop": false, "isSFX": true}
          ]}]},
          {"name": "Level"}
        ]})");
        audio = &content.UseSilentAudio(w.Get(), w.log);
        w.LoadContent(content.path);
        EXPECT_TRUE(w->LoadSceneNow(0));
        registry = AudioManager::instance.Get();
    }

    // Looks at root objects alone and skips one already marked for destruction, so a copy on its
    // way out does not count.
    [[nodiscard]] int Registries() {
        int n = 0;
        for (GameObject* root : w.Get().Roots())
            if (root->GetComponent<AudioManager>() && !root->IsDestroying()) ++n;
        return n;
    }
    [[nodiscard]] std::string LastClip() const { return audio->played.empty() ? "" : audio->played.back().clip->name; }

    GameWorld w;
    TempContent content;
    SilentAudio* audio = nullptr;
    AudioManager* registry = nullptr;
};

// Sources are expected on the registry's own object in entry order, so the second shoot has one
// too although its name is taken. The size is asserted first because the loop indexes sounds by
// the number of sources.
TEST_F(AudioManagerTest, EverySoundGetsAStoppedSourceSetFromIt) {
    ASSERT_TRUE(registry);
    std::vector<AudioSource*> sources;
    registry->Object().GetComponents(sources);
    ASSERT_EQ(sources.size(), 4u);
    for (size_t i = 0; i < sources.size(); ++i) {
        const Sound& s = registry->sounds[i];
        EXPECT_EQ(s.source.Get(), sources[i]);
        EXPECT_EQ(sources[i]->clip, s.clip);
        EXPECT_FLOAT_EQ(sources[i]->volume, s.volume);
        EXPECT_FLOAT_EQ(sources[i]->pitch, s.pitch);
        EXPECT_EQ(sources[i]->loop, s.loop);
        EXPECT_FALSE(sources[i]->IsPlaying());
    }
    EXPECT_EQ(audio->playCount, 0u);
}

TEST_F(AudioManagerTest, ASecondSceneLoadKeepsTheFirstRegistryAndItsSources) {
    // Holds the sources of shoot and toss from before the load, so a registry that replaced them
    // would be noticed.
    const std::vector<AudioSource*> first{registry->sounds[0].source.Get(), registry->sounds[3].source.Get()};
    registry->Play("theme");
    w->LoadScene(0);
    w.Step(0.02f);
    w.Step(0.02f);  // the copy's object is gone by now
    EXPECT_EQ(Registries(), 1);
    EXPECT_EQ(AudioManager::instance.Get(), registry);
    EXPECT_TRUE(registry->IsPlaying("theme"));  // music goes on across the load
    EXPECT_EQ(registry->sounds[0].source.Get(), first[0]);
    registry->Play("toss");
    EXPECT_TRUE(first[1]->IsPlaying());
    EXPECT_EQ(LastClip(), "toss.wav");
    // Level carries no registry, so dropping the copy must leave it in the scene.
    EXPECT_TRUE(w->FindObject("Level"));
}

TEST_F(AudioManagerTest, NamesMatchExactlyAndTheFirstEntryWins) {
    registry->Play("shoot");
    registry->Play("shoot");
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(audio->played[0].clip->name, "shoot.wav");
    EXPECT_EQ(audio->played[1].clip->name, "shoot.wav");
    // Differs from shoot in case alone, so it must match nothing and leave the count at 2.
    registry->Play("Shoot");
    registry->Play("missing");
    EXPECT_EQ(audio->playCount, 2u);
    EXPECT_TRUE(w.capture.lines.empty());  // unknown names are silent
}

TEST_F(AudioManagerTest, PlayingALoopingSoundAgainStartsItOver) {
    registry->Play("theme");
    w.Step(0.1f);
    registry->Play("theme");
    EXPECT_EQ(audio->playCount, 2u);
    // The step moved the clock on after the first play, so a start time equal to the current time
    // belongs to the second.
    EXPECT_DOUBLE_EQ(audio->played.back().time, w->time.time);
    EXPECT_TRUE(audio->played.back().loop);
    EXPECT_TRUE(registry->IsPlaying("theme"));
}

TEST_F(AudioManagerTest, MusicFollowsTheMusicToggleAndEffectsDoNot) {
    struct Case {
        int stored;
        bool musicPlays;
    };
    // Of these values 1 alone silences music; 2 plays just as 0 does.
    for (const Case& c : {Case{1, false}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(c.stored);
        // Without this the theme started for 0 would still be playing in the case for 2, and its
        // check would pass whatever Play did.
        registry->StopAll();
        w.settings->SetInt(stored_keys::kMusicStorer, c.stored);
        registry->Play("theme");
        registry->Play("toss");
        EXPECT_EQ(registry->IsPlaying("theme"), c.musicPlays);
        EXPECT_TRUE(registry->IsPlaying("toss"));
    }
}

// Other components reach the sounds through the singleton, and a missing source is named that way;
// StopAll is the manager's own operation and names its own field.
TEST_F(AudioManagerTest, AMissingSourceIsNamedAsTheAskerReachesIt) {
    registry->sounds[3].source = {};
    struct Case {
        const char* call;
        std::function<void()> run;
        const char* expected;
    };
    const Case cases[] = {
        {"Play", [&] { registry->Play("toss"); }, "missing reference 'AudioManager.instance.sounds.source'"},
        {"Stop", [&] { registry->Stop("toss"); }, "missing reference 'AudioManager.instance.sounds.source'"},
        {"IsPlaying", [&] { (void)registry->IsPlaying("toss"); },
         "missing reference 'AudioManager.instance.sounds.source'"},
        {"StopAll", [&] { registry->StopAll(); }, "missing reference 'sounds.source'"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            // Reached only when the call returns normally; it records the failure without ending
            // the test, so the remaining calls are still tried.
            ADD_FAILURE() << c.call << ": a missing source was not reported";
        } catch (const Fault& fault) {
            EXPECT_STREQ(fault.what(), c.expected) << c.call;
        }
    }
}

TEST_F(AudioManagerTest, StopAndIsPlaying) {
    registry->Play("theme");
    registry->Play("toss");
    registry->Stop("theme");
    EXPECT_FALSE(registry->IsPlaying("theme"));
    EXPECT_TRUE(registry->IsPlaying("toss"));
    registry->Stop("nothing");
    EXPECT_FALSE(registry->IsPlaying("nothing"));
    registry->StopAll();
    EXPECT_FALSE(registry->IsPlaying("toss"));
}

// With an empty sound list each call logs a warning with the name asked for, unlike an unknown
// name in a filled registry, which stays silent.
TEST(AudioManagerWithoutSounds, EveryPlayWarnsThatTheSoundIsMissing) {
    GameWorld w;
    AudioManager& empty = w.Spawn<AudioManager>("Audio");
    empty.Play("shoot");
    empty.Play("toss");
    EXPECT_EQ(w.capture.Count("Sound: shoot not found!"), 1);
    EXPECT_EQ(w.capture.Count("Sound: toss not found!"), 1);
}

TEST(AudioManagerCopies, ALaterRegistryDestroysItsOwnObject) {
    GameWorld w;
    AudioManager& first = w.Spawn<AudioManager>("First");
    GameObject& copyObject = w->CreateObject("Copy");
    // Weak handles turn false once their target is gone, so they can be tested after the step,
    // when the plain reference to the object may no longer be used.
    Weak<AudioManager> copy(&copyObject.AddComponent<AudioManager>());
    Weak<GameObject> copyHandle(&copyObject);
    w.Step(0.02f);
    EXPECT_FALSE(copyHandle);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AudioManager::instance.Get(), &first);
}

}  // namespace
}  // namespace twinhand::testing
