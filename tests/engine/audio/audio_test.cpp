/*
 * Checks how sounds are loaded, timed, played and refused, mostly on a silent backend that needs
 * no sound device. Each test gets a content folder with a half-second WAV and a one-second score;
 * sources name a clip, the backend loads it at the wanted pitch, and running the world's clock
 * decides when a voice has ended. Clips are shared by name and pitch, while warnings about missing
 * ones are counted per backend. The last test opens the real mixer and therefore waits in real
 * time instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_source_types.h"
#include "engine/core/world.h"
#include "support/module_test.h"

namespace twinhand {
namespace {

// A mono 16-bit WAV of the given length in seconds.
std::string Wav(int rate, double seconds) {
    // 22050 frames a second for 0.5 s make 11025 frames, and at two bytes each 22050 bytes of
    // data.
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    const std::uint32_t dataBytes = frames * 2;
    std::string out;
    // WAV numbers are little-endian, while these helpers append them in the byte order of the
    // machine running the test.
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the head of the data chunk, and then the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    // A ramp that repeats every 40 frames. Its peak, 39 * 800 = 31200, stays below the 16-bit
    // limit of 32767.
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 40) * 800));
    return out;
}

// A score of two beats at 120 a minute: one second.
constexpr const char* kTune = R"({"rate": 22050, "beatsPerMinute": 120, "beats": 2, "gain": 0.5, "wrap": true,
    "voices": {"sine": {"partials": [1.0, 0.5], "decay": 3, "attack": 0.003, "fadeOut": 0.01}},
    "notes": [{"at": 0, "voice": "sine", "hz": 440, "gain": 1, "seconds": 0.9}]})";

class AudioTest : public testing::ModuleTest<RegisterAudioSourceTypes> {
protected:
    AudioTest() {
        WriteContent("sounds/beep.wav", Wav(22050, 0.5));
        WriteContent("sounds/tune.json", kTune);
        // The world owns the backend. The pointer keeps the concrete type, because the tests read
        // its record of what was played.
        silent = &static_cast<SilentAudio&>(
            w->Add<AudioBackend>(std::make_unique<SilentAudio>(content.path, w->time, w.log)));
    }
    // Leaves the source silent; the test has to call Play itself. Each call makes a new object, so
    // several sources can play side by side.
    AudioSource& MakeSource(float pitch = 1, bool loop = false) {
        AudioSource& s = w->CreateObject("Speaker").AddComponent<AudioSource>();
        s.clip = "beep.wav";
        s.pitch = pitch;
        s.loop = loop;
        return s;
    }
    SilentAudio* silent = nullptr;
};

TEST_F(AudioTest, ClipIsConvertedAndPitchResamplesOnce) {
    const AudioClip* normal = silent->Clip("beep.wav", 1);
    const AudioClip* high = silent->Clip("beep.wav", 2);
    ASSERT_TRUE(normal && high);
    EXPECT_NEAR(normal->Duration(), 0.5, 0.01);
    // Twice the pitch plays the same sound in half the time: 0.5 s becomes 0.25 s.
    EXPECT_NEAR(high->Duration(), 0.25, 0.01);
    EXPECT_EQ(silent->Clip("beep.wav", 2), high) << "loaded once per clip and pitch";
}

// A score is known by its length alone until it plays: silent runs never synthesise it.
TEST_F(AudioTest, AScoreClipLastsItsBeatsAtItsPitch) {
    const AudioClip* tune = silent->Clip("tune.json", 1);
    const AudioClip* high = silent->Clip("tune.json", 2);
    ASSERT_TRUE(tune && high);
    EXPECT_TRUE(tune->samples.empty());
    // Two beats at 120 a minute last 2 * 60 / 120 = 1 s, and pitch 2 halves that.
    EXPECT_NEAR(tune->Duration(), 1.0, 1e-9);
    EXPECT_NEAR(high->Duration(), 0.5, 1e-4);
    AudioSource& s = MakeSource();
    s.clip = "tune.json";
    s.Play();
    // The source is checked on both sides of the one-second end, at 0.9 s and at 1.1 s.
    w.Run(0.9f);
    EXPECT_TRUE(s.IsPlaying());
    w.Run(0.2f);
    EXPECT_FALSE(s.IsPlaying());

    // A score without its tempo has no length, so it is refused, and the warning names both the
    // file and the field.
    WriteContent("sounds/bad.json", R"({"rate": 22050})");
    EXPECT_EQ(silent->Clip("bad.json", 1), nullptr);
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(w.capture.lines[0].text.find("sounds/bad.json (beatsPerMinute: missing)"), std::string::npos)
        << w.capture.lines[0].text;
}

TEST_F(AudioTest, PlayingSourceStartsOverOnASecondPlay) {
    AudioSource& s = MakeSource();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    w.Run(0.3f);
    s.Play();
    w.Run(0.3f);
    EXPECT_TRUE(s.IsPlaying()) << "0.6 s after the first play, 0.3 s into the second";
    // Now 0.55 s into the second play, past the clip's 0.5 s.
    w.Run(0.25f);
    EXPECT_FALSE(s.IsPlaying());
    ASSERT_EQ(silent->played.size(), 2u);
    EXPECT_EQ(silent->played[1].clip->name, "beep.wav");
}

TEST_F(AudioTest, PitchShortensLoopingAndStopWork) {
    AudioSource& high = MakeSource(2);
    AudioSource& looping = MakeSource(1, true);
    high.Play();
    looping.Play();
    // At pitch 2 the clip ends after 0.25 s, so the first source is done. The looping one is
    // checked again after 2.3 s, several clip lengths on.
    w.Run(0.3f);
    EXPECT_FALSE(high.IsPlaying());
    w.Run(2);
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingStops) {
    GameObject& o = w->CreateObject("Speaker");
    // Inactive while it is set up: otherwise the source could wake before its clip and playOnAwake
    // are filled in.
    o.SetActive(false);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = "beep.wav";
    s.playOnAwake = true;
    s.loop = true;
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    o.SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, MissingClipWarnsOnceAndStaysSilent) {
    AudioSource& s = MakeSource();
    s.clip = "nothing.wav";
    // With a varying pitch, remembering a failure by clip and pitch would warn again and again, so
    // the one warning must hold for the clip's name.
    s.pitchVariation = 0.2f;  // each play asks for the clip at another pitch
    for (int i = 0; i < 4; ++i) s.Play();
    EXPECT_FALSE(s.IsPlaying());
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(w.capture.lines[0].text.find("sounds/nothing.wav"), std::string::npos);
    EXPECT_EQ(silent->playCount, 0u);
}

// Worlds played one after another share one store: a clip is loaded once for all of them, and a
// missing one is still warned about once in each.
TEST_F(AudioTest, BackendsSharingAStoreLoadOnceAndEachWarnsOnce) {
    auto store = std::make_shared<ClipStore>(content.path);
    SilentAudio first(store, w->time, w.log), second(store, w->time, w.log);
    const AudioClip* clip = first.Clip("beep.wav", 1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(second.Clip("beep.wav", 1), clip);
    // The first backend asks twice and the second once. Two warnings in total mean that each
    // backend reports the clip once, although the store is common to both.
    for (SilentAudio* backend : {&first, &second, &first}) EXPECT_EQ(backend->Clip("nothing.wav", 1), nullptr);
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(AudioTest, ClipsOutsideTheContentFolderOrTooLongAsPlayedAreRefused) {
    twinhand::testing::TempDir elsewhere;
    std::ofstream(elsewhere.File("real.wav"), std::ios::binary) << Wav(22050, 0.5);
    // The link has a plain name inside the folder, so the check on names lets it pass. Only
    // following it to its target shows that it leads outside.
    std::filesystem::create_symlink(elsewhere.File("real.wav"), content.File("sounds/link.wav"));
    WriteContent("sounds/long.wav", Wav(8000, 70));  // 700 s at pitch 0.1
    struct Case {
        const char* clip;
        float pitch;
        const char* reason;
    };
    // Each kind of refusal has its own reason. Length is judged as played: 70 s at pitch 0.1
    // becomes 700 s, over the limit of 600.
    const Case cases[] = {
        {"../../../../etc/passwd", 1, "not a plain name inside the content folder"},
        {"link.wav", 1, "outside the content folder"},
        {"long.wav", 0.1f, "more than the limit of 600 s"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the one warning expected below belongs to this clip.
        w.capture.lines.clear();
        EXPECT_EQ(silent->Clip(c.clip, c.pitch), nullptr) << c.clip;
        ASSERT_EQ(Warnings(), 1) << c.clip;
        EXPECT_NE(w.capture.lines[0].text.find(c.reason), std::string::npos) << w.capture.lines[0].text;
    }
    EXPECT_NE(silent->Clip("long.wav", 1), nullptr) << "70 s as played is fine";
}

TEST_F(AudioTest, PlayIsBindableByName) {
    AudioSource& s = MakeSource();
    // Invoke looks the operation up by its name, as a binding in content would, so this fails if
    // Play or Stop is no longer registered.
    ASSERT_TRUE(w->Invoke(s, "Play"));
    EXPECT_TRUE(s.IsPlaying());
    ASSERT_TRUE(w->Invoke(s, "Stop"));
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
}  // namespace twinhand

namespace twinhand {
namespace {

// With SDL's dummy driver (as the tests run) the mixer opens; without any device the game still
// gets a backend, with one information line.
TEST_F(AudioTest, OpenAudioGivesAWorkingBackend) {
    // A second backend over the same content folder, apart from the fixture's silent one. It may
    // be either kind, depending on whether a device opens.
    auto audio = OpenAudio(content.path, w->time, w.log);
    ASSERT_NE(audio, nullptr);
    const AudioClip* clip = audio->Clip("beep.wav", 1);
    ASSERT_NE(clip, nullptr);
    // Looped, so the voice cannot run out between Play and the check; only Stop ends it.
    const Voice first = audio->Play(*clip, 0.5f, true);
    EXPECT_TRUE(audio->IsPlaying(first));
    audio->Stop(first);
    EXPECT_FALSE(audio->IsPlaying(first));
    // A score plays on a channel of its own, synthesised in the audio callback, and stops alike;
    // played once, it ends when its time is up.
    const AudioClip* tune = audio->Clip("tune.json", 1);
    ASSERT_NE(tune, nullptr);
    const Voice looping = audio->Play(*tune, 0.5f, true);
    const Voice once = audio->Play(*tune, 0.5f, false);
    EXPECT_TRUE(audio->IsPlaying(looping));
    EXPECT_TRUE(audio->IsPlaying(once));
    // Different slots, so stopping one voice later does not touch the other.
    EXPECT_NE(looping.slot, once.slot);
    // Longer than the one-second score, so the voice played once has ended on a real device while
    // the looping one goes on.
    SDL_Delay(1300);  // the device's callback renders both meanwhile
    EXPECT_TRUE(audio->IsPlaying(looping));
    // Left out for the silent backend: it goes by the world's clock, which nothing advances here,
    // so to it the score has not yet ended.
    if (!dynamic_cast<SilentAudio*>(audio.get())) {
        EXPECT_FALSE(audio->IsPlaying(once));
    }
    audio->Stop(looping);
    EXPECT_FALSE(audio->IsPlaying(looping));
    EXPECT_EQ(Warnings(), 0);
    // Falling back to silence must be told, in exactly one line that is not a warning.
    if (dynamic_cast<SilentAudio*>(audio.get())) {
        EXPECT_EQ(w.capture.lines.size(), 1u);
    }
}

}  // namespace
}  // namespace twinhand
