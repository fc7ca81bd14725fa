#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/world.h"

namespace twinhand {

namespace {
// Steps -2..2 of the pitch spread, in an order that does not walk up or down.
constexpr float kMostPitchVariation = 0.5f;
constexpr int kPitchSteps[] = {0, 2, -1, 1, -2, 1, -1, 2, 0, -2, 2, -2, 0, 1, -1, -1, 1, -2, 2, 0};
}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    AudioBackend* audio = GetWorld().Find<AudioBackend>();
    if (!audio || clip.empty()) return;
    audio->Stop(voice_);
    voice_ = {};
    float playPitch = pitch;
    if (pitchVariation > 0) {
        const int step = kPitchSteps[plays_++ % (sizeof kPitchSteps / sizeof kPitchSteps[0])];
        // At most half the pitch either way, so a play never asks for a pitch of 0 or below.
        playPitch = pitch * (1 + std::min(pitchVariation, kMostPitchVariation) * static_cast<float>(step) / 2);
    }
    if (const AudioClip* c = audio->Clip(clip, playPitch)) voice_ = audio->Play(*c, volume, loop);
}

void AudioSource::Stop() {
    if (AudioBackend* audio = GetWorld().Find<AudioBackend>()) audio->Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    const AudioBackend* audio = GetWorld().Find<AudioBackend>();
    return audio && audio->IsPlaying(voice_);
}

}  // namespace twinhand
