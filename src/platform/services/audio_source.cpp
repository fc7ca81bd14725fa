/*
 * Plays one clip at a time through the world's AudioBackend, keeping the voice so that it can be
 * stopped or queried.
 */
#include "platform/services/audio_source.h"

#include "platform/core/world.h"

namespace twinhand {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    AudioBackend* audio = GetWorld().Find<AudioBackend>();
    if (!audio || clip.empty()) return;
    // Stopping the old voice first means a restart does not overlap itself.
    audio->Stop(voice_);
    voice_ = {};
    if (const AudioClip* c = audio->Clip(clip, pitch)) voice_ = audio->Play(*c, volume, loop);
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
