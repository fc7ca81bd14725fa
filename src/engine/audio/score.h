#pragma once
// A piece of music kept as notes (content/sounds/*.json, written by scripts/make_assets.py) and
// synthesised while it plays (ScoreSynth): a few kB of score in place of megabytes of samples.
// Each note is a voice (a tone of a few partials, or a burst of coloured noise) at a time, pitch,
// gain and length. The notes are mixed at the score's rate, the whole faded at its ends, kept at
// that rate or (smoothed [1, 2, 1]) at half of it, then brought up to AudioClip::kRate. Its length
// is known without synthesising any of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace twinhand {

struct ScoreVoice {
    std::vector<double> partials;  // weights of partials 1, 2, 3...; empty for a noise voice
    double noiseColour = 0;        // one-pole smoothing of the noise, 0 to below 1 (higher is darker)
    double noiseColourEnd = 0;     // the smoothing at the note's end (it changes evenly over the note)
    double decay = 0;              // exponential decay per second
    double swell = 0;              // if above 0, the note swells and fades as sin(pi t) ** swell
    long long attack = 0;          // linear ramp from silence, in samples
    long long fadeIn = 0;          // raised-cosine fades at both ends, in samples
    long long fadeOut = 0;
};

struct ScoreNote {
    long long start = 0;   // in samples at the score's rate
    long long length = 0;  // in samples
    int voice = 0;
    double cyclesPerSample = 0;  // tone voices
    double glide = 0;            // the fraction of its pitch a tone gains over its length
    std::uint32_t seed = 0;      // noise voices
    size_t noiseAt = 0;          // where its noise starts in Score::noise
    double gain = 0;
};

struct Score {
    // The kept samples come up to AudioClip::kRate by sinc interpolation over this many kept
    // samples either side.
    static constexpr int kTapsEachSide = 5;

    double rate = 0;       // synthesis rate: the content's, divided by the pitch played at
    long long length = 0;  // the whole piece, in samples at rate
    bool wrap = false;     // notes ringing past the end sound at the start (a seamless loop)
    double gain = 1;       // applied to the kept samples
    int keep = 2;          // mixed samples per kept sample: 1, or 2 (smoothed first)
    long long fadeIn = 0;  // raised-cosine fades of the whole (not of a wrapping one), in samples
    long long fadeOut = 0;
    int upsample = 1;  // output frames per kept sample
    std::vector<ScoreVoice> voices;
    std::vector<ScoreNote> notes;
    std::vector<float> taps;  // upsample phases of 2 * kTapsEachSide weights
    // The noise notes' filtered noise, made at load (each sample follows from the one before, so
    // synthesising from the middle of a note would otherwise start from its beginning); notes of
    // one voice, seed and length share theirs.
    std::vector<float> noise;

    [[nodiscard]] long long KeptSamples() const { return length / keep; }
    [[nodiscard]] size_t Frames() const { return static_cast<size_t>(KeptSamples()) * static_cast<size_t>(upsample); }

    // Reads a score, to be played at pitch (2: an octave up and twice as fast); nullptr with a
    // one-line reason naming the field in error when it is not a valid one.
    static std::unique_ptr<Score> Parse(const std::string& text, float pitch, std::string& error);
};

}  // namespace twinhand
