/*
 * Builds clips from WAV files or score text. Both paths clamp the pitch first and store the
 * clamped value in the clip. LoadWav owns the buffer SDL allocates and must free it on each way
 * out until its bytes are copied; after that the vector owns the memory.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace twinhand {

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, float pitch, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Declaring the source rate as rate * pitch makes the converter squeeze (or stretch) the
    // clip so that at kRate it plays pitch times as fast.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(spec.freq * static_cast<double>(pitch))));
    // The converted clip is what takes memory: its length is bounded, whatever the file's rate.
    const size_t frameBytes = static_cast<size_t>(std::max(1, SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels));
    // Length is measured after pitch: 22050 frames of a 22050 Hz file at pitch 0.5 count as 11025
    // Hz and last 2 s.
    const double seconds = static_cast<double>(length / frameBytes) / sourceRate;
    if (seconds > kMaxSeconds) {
        error = "the clip lasts " + std::to_string(static_cast<long long>(seconds)) +
                " s as played (pitch applied), more than the limit of " +
                std::to_string(static_cast<int>(kMaxSeconds)) + " s; shorten it";
        SDL_FreeWAV(data);
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, sourceRate, AUDIO_S16SYS, kChannels, kRate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the source, and not just for the result.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is the result's size after a conversion; when none is needed, the source bytes are
    // already the result.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;

    auto clip = std::make_unique<AudioClip>();
    clip->pitch = pitch;
    // Rounds down to whole stereo frames: 10 bytes are 5 samples, of which 4 are kept.
    clip->samples.resize(bytes / sizeof(std::int16_t) / kChannels * kChannels);
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(std::int16_t));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromScore(const std::string& text, float pitch, std::string& error) {
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    std::unique_ptr<Score> score = Score::Parse(text, pitch, error);
    if (!score) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->pitch = pitch;
    clip->score = std::move(score);
    return clip;
}

}  // namespace twinhand
