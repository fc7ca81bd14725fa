#include "game/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {

// Play, Stop and IsPlaying run for the component that asked for the sound, which reaches this
// manager through its singleton; StopAll runs as the manager's own operation.
constexpr const char* kSourceThroughInstance = "AudioManager.instance.sounds.source";

}  // namespace

void AudioManager::Awake() {
    if (instance) {
        // A later scene brought its own copy: the surviving registry keeps serving.
        GetWorld().Destroy(Object());
        return;
    }
    instance = this;
    GetWorld().DontDestroyOnLoad(Object());
    for (Sound& sound : sounds) {
        AudioSource& source = Object().AddComponent<AudioSource>();
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.pitch = sound.pitch;
        source.loop = sound.loop;
        source.pitchVariation = sound.pitchVariation;
        sound.source = &source;
    }
}

void AudioManager::Play(const std::string& name) {
    if (sounds.empty()) {
        GetWorld().GetLog().Warning("Sound: " + name + " not found!");
        return;
    }
    Sound* sound = Find(name);
    if (!sound) return;
    // Sound effects are gated by GameManager::PlaySound; music follows the music toggle here.
    if (!sound->isSFX &&
        GetWorld().Get<SettingsStore>().GetInt(stored_keys::kMusicStorer, 0) == stored_keys::kToggleOff)
        return;
    Require(sound->source, kSourceThroughInstance).Play();
}

void AudioManager::Stop(const std::string& name) { Stop(name, kSourceThroughInstance); }

void AudioManager::StopAll() {
    for (const Sound& sound : sounds) Stop(sound.name, "sounds.source");
}

void AudioManager::Stop(const std::string& name, const char* sourceName) {
    if (Sound* sound = Find(name)) Require(sound->source, sourceName).Stop();
}

bool AudioManager::IsPlaying(const std::string& name) {
    Sound* sound = Find(name);
    return sound && Require(sound->source, kSourceThroughInstance).IsPlaying();
}

Sound* AudioManager::Find(const std::string& name) {
    for (Sound& sound : sounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

}  // namespace twinhand
