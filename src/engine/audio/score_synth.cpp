/*
 * Renders any stretch of a score to 16-bit stereo, working backwards from the frames asked for.
 * Render cuts the request into pieces, RenderPiece has Keep fetch the kept samples around each
 * piece, and Keep has Mix sum the notes that sound there, through AddNote. The weights made at
 * load then bring the kept samples up to the output rate. The two member buffers are overwritten
 * for each piece and carry nothing between calls, so one ScoreSynth must not render on two threads
 * at once.
 */
#include "engine/audio/score_synth.h"

#include <algorithm>
#include <cmath>

namespace twinhand {

namespace {

constexpr double kTau = 6.28318530717958647692;
constexpr double kPi = kTau / 2;

// Division that rounds down, where C++ rounds towards zero: -1 by 4 gives -1, not 0. Positions
// before the start of a loop need this; b is positive in the calls here.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// Adds samples [i0, i1) of note into dst (dst[0] is sample i0).
void AddNote(const Score& score, const ScoreNote& note, long long i0, long long i1, double* dst) {
    const ScoreVoice& voice = score.voices[static_cast<size_t>(note.voice)];
    const double rate = score.rate;
    // Worked out directly at i0, then multiplied along, so a note entered midway has the level it
    // would have had if played from its start.
    double envelope = std::exp(-voice.decay * static_cast<double>(i0) / rate);
    const double envelopeStep = std::exp(-voice.decay / rate);
    const auto length = static_cast<double>(note.length);
    // Also moves the envelope on by one sample, so it must be called exactly once a sample, in
    // rising order from i0.
    const auto shape = [&](long long i) {
        double s = envelope * note.gain;
        if (voice.attack > 0) s *= std::min(1.0, static_cast<double>(i) / static_cast<double>(voice.attack));
        if (voice.swell > 0) s *= std::pow(std::sin(kPi * static_cast<double>(i) / length), voice.swell);
        if (i < voice.fadeIn)
            s *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(voice.fadeIn));
        // Samples left after this one. The last sample has tail 0, so with a fade-out it is
        // silent.
        const long long tail = note.length - 1 - i;
        if (tail < voice.fadeOut)
            s *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(tail) / static_cast<double>(voice.fadeOut));
        envelope *= envelopeStep;
        return s;
    };
    if (voice.partials.empty()) {
        const float* noise = &score.noise[note.noiseAt];
        for (long long i = i0; i < i1; ++i) dst[i - i0] += noise[i] * shape(i);
        return;
    }
    // The fundamental turns by an angle a sample that grows evenly with a glide (its phase is
    // (i + 1 + glide i (i + 1) / 2 length) cycles): the angle, and the turn, are rotated along
    // rather than worked out afresh. The partials follow by sin((k + 1) x) = 2 cos x sin(k x) -
    // sin((k - 1) x).
    const double step = kTau * note.cyclesPerSample;
    // The turn added to each sample's turn. Over the whole note it adds up to step * glide, so a
    // glide of 0.5 ends half as fast again.
    const double growth = step * note.glide / length;
    const auto first = static_cast<double>(i0);
    // Phase at i0 by the closed formula, so any starting sample will do. At i0 = 0 it is one step;
    // the turn to the next sample is step + growth, giving 2 * step + growth.
    const double angle = step * (first + 1) + growth * first * (first + 1) / 2;
    double s1 = std::sin(angle), c1 = std::cos(angle);
    double turnSin = std::sin(step + growth * (first + 1)), turnCos = std::cos(step + growth * (first + 1));
    const double growSin = std::sin(growth), growCos = std::cos(growth);
    const double* weights = voice.partials.data();
    const size_t partials = voice.partials.size();
    for (long long i = i0; i < i1; ++i) {
        double value = weights[0] * s1;
        // These are sin(0) and sin(x), the two values the recurrence starts from; its first result
        // is 2 cos x sin x, or sin(2x).
        double below = 0, here = s1;
        for (size_t k = 1; k < partials; ++k) {
            const double next = 2 * c1 * here - below;
            value += weights[k] * next;
            below = here;
            here = next;
        }
        dst[i - i0] += value * shape(i);
        // Held in a temporary because the cosine below still needs the old sine; the turn's own
        // update does the same.
        const double s = s1 * turnCos + c1 * turnSin;
        c1 = c1 * turnCos - s1 * turnSin;
        s1 = s;
        const double t = turnSin * growCos + turnCos * growSin;
        turnCos = turnCos * growCos - turnSin * growSin;
        turnSin = t;
    }
}

}  // namespace

void ScoreSynth::Render(const Score& score, size_t frame, std::int16_t* out, size_t frames) {
    const size_t total = score.Frames();
    while (frames > 0) {
        const size_t n = std::min(frames, kPieceFrames);
        // Brings the frame back into the loop before each piece. A piece may still run past the
        // end, which Keep handles.
        if (score.wrap) frame %= total;
        RenderPiece(score, frame, out, n);
        frame += n;
        out += 2 * n;
        frames -= n;
    }
}

void ScoreSynth::RenderPiece(const Score& score, size_t frame, std::int16_t* out, size_t frames) {
    const auto up = static_cast<size_t>(score.upsample);
    constexpr size_t kWidth = 2 * Score::kTapsEachSide;
    const size_t firstKept = frame / up;
    const size_t lastKept = (frame + frames - 1) / up;
    // The weights reach 4 kept samples back and 5 ahead. With upsample 4, frames 10 to 265 lie on
    // kept samples 2 to 66, so 74 are fetched, from -2 to 71.
    Keep(score, static_cast<long long>(firstKept) - Score::kTapsEachSide + 1, lastKept - firstKept + kWidth);
    const double scale = score.gain * 32767;
    for (size_t j = 0; j < frames; ++j) {
        const size_t at = frame + j;
        const float* taps = &score.taps[(at % up) * kWidth];
        const double* kept = &kept_[at / up - firstKept];
        double sum = 0;
        for (size_t t = 0; t < kWidth; ++t) sum += taps[t] * kept[t];
        // Clamped while still a long, since loud notes can add up beyond 16 bits and the cast
        // would wrap them.
        const auto sample = static_cast<std::int16_t>(std::clamp(std::lround(sum * scale), -32768L, 32767L));
        out[2 * j] = sample;
        out[2 * j + 1] = sample;
    }
}

void ScoreSynth::Keep(const Score& score, long long first, size_t count) {
    const long long kept = score.KeptSamples();
    size_t i = 0;
    while (i < count) {
        const long long index = first + static_cast<long long>(i);
        long long at = index;
        if (score.wrap) {
            // Puts the index into 0 to kept - 1: with 1000 kept samples, -2 becomes 998.
            at = index - FloorDiv(index, kept) * kept;
        } else if (index < 0 || index >= kept) {  // silence before and after the piece
            const size_t run = index < 0 ? std::min(count - i, static_cast<size_t>(-index)) : count - i;
            std::fill_n(kept_.begin() + static_cast<long>(i), run, 0.0);
            i += run;
            continue;
        }
        // A run stops at the end of the piece; when the score wraps, the next pass goes on from
        // its start.
        const size_t run = std::min(count - i, static_cast<size_t>(kept - at));
        if (score.keep == 1) {
            Mix(score, at, run);
            std::copy_n(mixed_.begin(), run, kept_.begin() + static_cast<long>(i));
        } else {  // kept sample j is mixed samples 2j - 1, 2j and 2j + 1, weighed 1, 2, 1
            // Neighbouring kept samples share a mixed one, so a run of 3 from 0 needs 7, from -1
            // to 5.
            Mix(score, 2 * at - 1, 2 * run + 1);
            for (size_t r = 0; r < run; ++r)
                kept_[i + r] = (mixed_[2 * r] + 2 * mixed_[2 * r + 1] + mixed_[2 * r + 2]) / 4;
        }
        i += run;
    }
}

void ScoreSynth::Mix(const Score& score, long long first, size_t count) {
    std::fill_n(mixed_.begin(), count, 0.0);
    const long long length = score.length;
    const long long end = first + static_cast<long long>(count);
    for (const ScoreNote& note : score.notes) {
        // A wrapping score sounds each note once a round: at its start plus any whole number of
        // rounds. One that does not wrap is cut at its end.
        long long lowRound = 0, highRound = 0;
        if (score.wrap) {
            // The first round whose note still reaches first, and the last that begins before end.
            // In a loop of 1000, a note at 900 lasting 300 gives round -1 for samples 0 to 99: its
            // offset is -100, so the note's samples 100 to 199 are added.
            lowRound = FloorDiv(first - note.start - note.length, length) + 1;
            highRound = FloorDiv(end - 1 - note.start, length);
        }
        const long long noteEnd = score.wrap ? note.length : std::min(note.length, length - note.start);
        for (long long round = lowRound; round <= highRound; ++round) {
            const long long offset = note.start + round * length;
            const long long i0 = std::max(0LL, first - offset);
            const long long i1 = std::min(noteEnd, end - offset);
            // An empty overlap is skipped, which also keeps notes of length 0 away from the
            // divisions by length in AddNote.
            if (i0 < i1) AddNote(score, note, i0, i1, &mixed_[static_cast<size_t>(offset + i0 - first)]);
        }
    }
    // Fading a loop would leave a dip at the seam.
    if (score.wrap) return;
    // The whole fades in and out (raised-cosine) over its first and last samples.
    for (long long at = std::max(first, 0LL); at < std::min(end, score.fadeIn); ++at)
        mixed_[static_cast<size_t>(at - first)] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(at) / static_cast<double>(score.fadeIn));
    // A fade of 0 samples leaves the loop empty, so there is no division by zero. The piece's last
    // sample gets factor 0.
    for (long long at = std::max(first, length - score.fadeOut); at < std::min(end, length); ++at)
        mixed_[static_cast<size_t>(at - first)] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(length - 1 - at) / static_cast<double>(score.fadeOut));
}

}  // namespace twinhand
