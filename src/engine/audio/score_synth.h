#pragma once
// Plays a Score: renders any stretch of it, from any frame, as the clips' samples (16-bit stereo
// at AudioClip::kRate). A stretch depends only on where it starts, so the sound is the same
// whatever pieces it is asked in; an audio callback renders each buffer as it goes, and nothing
// is synthesised ahead or kept. Rendering allocates nothing: the working buffers are members.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/score.h"

namespace twinhand {

class ScoreSynth {
public:
    // Output frames rendered at a time; longer asks are rendered in pieces this long.
    static constexpr size_t kPieceFrames = 256;

    // frames frames of score from frame on (stereo, so 2 * frames samples at out): round the
    // loop again when the score wraps, silence past its end when it does not.
    void Render(const Score& score, size_t frame, std::int16_t* out, size_t frames);

private:
    void RenderPiece(const Score& score, size_t frame, std::int16_t* out, size_t frames);
    // kept_[0, count) = the kept samples from index first on.
    void Keep(const Score& score, long long first, size_t count);
    // mixed_[0, count) = every note's sum at the samples from first on (first may be -1).
    void Mix(const Score& score, long long first, size_t count);

    // The most kept samples a piece needs (upsample 1, taps either side) and the mixed samples
    // they are smoothed from.
    static constexpr size_t kMaxKept = kPieceFrames + 2 * Score::kTapsEachSide;
    static constexpr size_t kMaxMixed = 2 * kMaxKept + 1;
    std::array<double, kMaxKept> kept_{};
    std::array<double, kMaxMixed> mixed_{};
};

}  // namespace twinhand
