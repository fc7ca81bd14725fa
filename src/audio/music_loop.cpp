/*
 * Compares the stored music toggle with what the registry is playing and calls Play or Stop only
 * when they disagree.
 */
#include "audio/music_loop.h"

#include "audio/audio_manager.h"
#include "flow/stored_keys.h"
#include "platform/core/world.h"
#include "platform/storage/settings_store.h"

namespace twinhand {

void MusicLoop::Follow() {
    AudioManager* audio = AudioManager::instance.Get();
    if (!audio) return;
    const bool on = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kMusicStorer, 0) != stored_keys::kToggleOff;
    // Play begins a sound from its start, so calling it every frame without this test would keep
    // restarting the music.
    const bool playing = audio->IsPlaying(sound);
    if (on && !playing) audio->Play(sound);
    if (!on && playing) audio->Stop(sound);
}

}  // namespace twinhand
