#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/score_synth.h"

namespace twinhand {
namespace {

// One beat at 60 per minute is one second; the kept rate is 11025, so 4 frames per kept sample.
std::string ScoreText(const std::string& notes, bool wrap = false, const std::string& extra = "") {
    return R"({"rate": 22050, "beatsPerMinute": 60, "beats": 2, "gain": 0.5, "wrap": )" +
           std::string(wrap ? "true" : "false") + extra + R"(, "voices": {
        "sine": {"partials": [1.0], "decay": 0, "attack": 0.003, "fadeOut": 0.01},
        "hiss": {"noise": 0.3, "decay": 20, "fadeIn": 0.002, "fadeOut": 0.01}},
        "notes": [)" +
           notes + "]}";
}

std::unique_ptr<AudioClip> Clip(const std::string& text, float pitch = 1) {
    std::string error;
    auto clip = AudioClip::FromScore(text, pitch, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

std::vector<std::int16_t> RenderAll(const AudioClip& clip, size_t from, size_t frames, size_t piece) {
    std::vector<std::int16_t> out(2 * frames);
    ScoreSynth synth;
    for (size_t at = 0; at < frames; at += piece)
        synth.Render(*clip.score, from + at, out.data() + 2 * at, std::min(piece, frames - at));
    return out;
}

// Frames where the left channel crosses zero upwards: the sound's period.
double Frequency(const std::vector<std::int16_t>& out, size_t first, size_t last) {
    size_t crossings = 0, firstCross = 0, lastCross = 0;
    for (size_t i = first + 1; i < last; ++i)
        if (out[2 * (i - 1)] < 0 && out[2 * i] >= 0) {
            if (crossings++ == 0) firstCross = i;
            lastCross = i;
        }
    return crossings < 2 ? 0 : double(crossings - 1) * AudioClip::kRate / double(lastCross - firstCross);
}

int Peak(const std::vector<std::int16_t>& out, size_t first, size_t last) {
    int peak = 0;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(int(out[2 * i])));
    return peak;
}

TEST(ScoreTest, ATonePlaysAtItsPitchAndLoudnessAndThePitchScalesIt) {
    const std::string text = ScoreText(R"({"at": 0.5, "voice": "sine", "hz": 441, "gain": 1, "seconds": 1})");
    auto clip = Clip(text);
    ASSERT_EQ(clip->Frames(), 88200u) << "two beats at 60 a minute";
    EXPECT_DOUBLE_EQ(clip->Duration(), 2.0);
    const auto out = RenderAll(*clip, 0, clip->Frames(), 4096);
    EXPECT_EQ(Peak(out, 0, 22000), 0) << "silent before the note";
    EXPECT_NEAR(Frequency(out, 23000, 60000), 441, 1);
    EXPECT_NEAR(Peak(out, 23000, 60000), 0.5 * 32767, 200) << "the score's gain, a full-scale sine";
    EXPECT_EQ(Peak(out, 67000, 88200), 0) << "silent after it";
    EXPECT_EQ(out[2 * 40000], out[2 * 40000 + 1]) << "both channels alike";

    auto high = Clip(text, 2);
    EXPECT_EQ(high->Frames(), 44100u) << "twice as fast";
    const auto highOut = RenderAll(*high, 0, high->Frames(), 4096);
    EXPECT_NEAR(Frequency(highOut, 12000, 30000), 882, 2) << "an octave up";
}

// An effect: every mixed sample kept, a tone gliding an octave up, the whole faded at its ends.
TEST(ScoreTest, AnEffectKeepsEverySampleGlidesAndFadesAtItsEnds) {
    const std::string glide = R"({"at": 0, "voice": "sine", "hz": 1000, "gain": 1, "seconds": 2, "glide": 1.0})";
    auto clip = Clip(ScoreText(glide, false, R"(, "keep": 1, "fadeIn": 0.5, "fadeOut": 0.5)"));
    ASSERT_EQ(clip->Frames(), 88200u) << "the same length as a score kept at half the rate";
    const auto out = RenderAll(*clip, 0, clip->Frames(), 1024);
    // The pitch rises evenly from 1 to 2 kHz: 1.25 kHz a quarter in, 1.75 kHz three quarters in.
    EXPECT_NEAR(Frequency(out, 21000, 23100), 1250, 15);
    EXPECT_NEAR(Frequency(out, 65100, 67200), 1750, 15);
    EXPECT_LT(Peak(out, 0, 1000), 200) << "faded in";
    EXPECT_NEAR(Peak(out, 30000, 58000), 0.5 * 32767, 300) << "full between the fades";
    EXPECT_LT(Peak(out, 87200, 88200), 200) << "faded out";
}

// The sound is the same whatever pieces it is asked in, the loop seam included, so an audio
// callback can render each buffer as it comes.
TEST(ScoreTest, PiecesOfAnySizeAndStartMakeTheSameSound) {
    const std::string notes = R"({"at": 1.9, "voice": "sine", "hz": 300, "gain": 0.8, "seconds": 0.5},
        {"at": 0.3, "voice": "hiss", "seed": 7, "gain": 0.5, "seconds": 0.2},
        {"at": 1.0, "voice": "sine", "hz": 5000, "gain": 0.3, "seconds": 0.3},
        {"at": 0.2, "voice": "sine", "hz": 700, "gain": 0.3, "seconds": 1.5, "glide": -0.4})";
    for (bool wrap : {false, true}) {
        auto clip = Clip(ScoreText(notes, wrap));
        const size_t frames = clip->Frames();
        const auto whole = RenderAll(*clip, 0, frames, frames);
        for (size_t piece : {1u, 37u, 256u, 1000u}) EXPECT_EQ(RenderAll(*clip, 0, frames, piece), whole) << piece;
        // From any start: the same samples as the whole piece there.
        const size_t from = 51234;
        const auto tail = RenderAll(*clip, from, 1500, 333);
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), whole.begin() + 2 * from)) << wrap;
        // Past the end: round the loop again, or silence.
        const auto after = RenderAll(*clip, frames, 2000, 512);
        if (wrap) {
            EXPECT_TRUE(std::equal(after.begin(), after.end(), whole.begin()));
        } else {
            EXPECT_EQ(Peak(after, 4 * Score::kTapsEachSide, 2000), 0) << "once the interpolation's taps are past";
        }
    }
}

// A note ringing past the end of a wrapping score sounds at its start: the loop joins.
TEST(ScoreTest, AWrappingScoreCarriesNotesRoundTheSeam) {
    const std::string note = R"({"at": 1.9, "voice": "sine", "hz": 300, "gain": 1, "seconds": 0.5})";
    const auto wrapped = RenderAll(*Clip(ScoreText(note, true)), 0, 8820, 512);
    const auto cut = RenderAll(*Clip(ScoreText(note, false)), 0, 8820, 512);
    EXPECT_GT(Peak(wrapped, 0, 8820), 10000) << "0.4 s of the note after the seam";
    EXPECT_NEAR(Frequency(wrapped, 0, 8820), 300, 3);
    EXPECT_EQ(Peak(cut, 0, 8820), 0);
}

TEST(ScoreTest, FaultsAreNamedByTheirField) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const std::string sine = R"({"at": 0, "voice": "sine", "hz": 441, "gain": 1, "seconds": 1})";
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"beatsPerMinute": 60})", "rate: missing"},
        {ScoreText(sine).replace(9, 5, "22000"), "rate: expected a rate that, divided by keep, divides 44100"},
        {ScoreText(R"({"at": 0, "voice": "flute", "hz": 441, "gain": 1, "seconds": 1})"),
         "notes[0].voice: expected the name of one of the score's voices"},
        {ScoreText(R"({"at": 0, "voice": "sine", "hz": 441, "gain": 1, "secs": 1})"), "notes[0].seconds: missing"},
        {ScoreText(sine + R"(, {"at": 0, "voice": "sine", "hz": 441, "gain": 1, "seconds": 1, "pan": 1})"),
         "notes[1].pan: not a field"},
        {ScoreText(R"({"at": 3, "voice": "sine", "hz": 441, "gain": 1, "seconds": 1})"),
         "notes[0].at: expected a number from 0 to 2"},
        {ScoreText(sine).replace(ScoreText(sine).find("\"beats\": 2"), 10, "\"beats\": 700"),
         "more than the limit of 600 s"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromScore(c.text, 1, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The game's music, as scripts/make_assets.py wrote it: its gain was worked out there by the same
// synthesis, so here the loop's peak must come out where that script put it, and the loop must
// join without a step.
TEST(ScoreTest, TheGameMusicPeaksWhereItsScriptPutItAndJoinsAtTheSeam) {
    const char* content = std::getenv("TWINHAND_CONTENT");
    std::ifstream file(std::string(content ? content : "content") + "/sounds/music.json");
    std::stringstream text;
    text << file.rdbuf();
    auto clip = Clip(text.str());
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Duration(), 80 * 60 / 112.0, 0.001);
    const size_t frames = clip->Frames();
    const auto out = RenderAll(*clip, 0, frames, 1024);
    EXPECT_NEAR(Peak(out, 0, frames), 0.7 * 32000, 60);
    int largestStep = 0;
    for (size_t i = 1; i < frames; ++i)
        largestStep = std::max(largestStep, std::abs(int(out[2 * i]) - int(out[2 * (i - 1)])));
    EXPECT_LE(std::abs(int(out[0]) - int(out[2 * (frames - 1)])), largestStep / 4) << "no click at the seam";
}

}  // namespace
}  // namespace twinhand
