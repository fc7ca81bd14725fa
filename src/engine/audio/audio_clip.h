#pragma once
// A sound ready to play: 16-bit stereo PCM at kRate, converted once at load from a WAV file, or a
// score (music kept as notes, a JSON file) that the backend synthesises while it plays. Pitch is
// applied at load, by resampling a WAV or by scaling a score's time (a pitch of 2 plays twice as
// fast, an octave up), so playback itself never resamples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/score.h"

namespace twinhand {

struct AudioClip {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // The pitch range content may ask for; values outside are clamped.
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;
    // The longest clip, as played: ten minutes of converted sound take about 100 MB.
    static constexpr double kMaxSeconds = 600;

    std::string name;  // path under content/sounds/
    float pitch = 1;
    std::vector<std::int16_t> samples;   // interleaved left/right; empty for a score
    std::unique_ptr<const Score> score;  // what to synthesise, or null for a WAV's samples

    [[nodiscard]] size_t Frames() const { return score ? score->Frames() : samples.size() / kChannels; }
    [[nodiscard]] double Duration() const { return static_cast<double>(Frames()) / kRate; }

    // Loads and converts a WAV file; nullptr with a reason in error when it cannot.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path, float pitch, std::string& error);
    // A clip of the score text (nothing is synthesised yet); nullptr with a reason when the text
    // is not a valid score.
    static std::unique_ptr<AudioClip> FromScore(const std::string& text, float pitch, std::string& error);
};

}  // namespace twinhand
