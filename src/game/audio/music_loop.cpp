/*
 * Compares the music toggle with what is actually playing and calls the registry only when the two
 * disagree.
 */
#include "game/audio/music_loop.h"

#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "game/audio/audio_manager.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

void MusicLoop::Follow() {
    AudioManager* audio = AudioManager::instance.Get();
    // Without a registry this call does nothing, and the next Update tries again.
    if (!audio) return;
    // A toggle that was never stored reads as 0, which leaves the music on.
    const bool on = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kMusicStorer, 0) != stored_keys::kToggleOff;
    const bool playing = audio->IsPlaying(sound);
    if (on && !playing) audio->Play(sound);
    if (!on && playing) audio->Stop(sound);
}

}  // namespace twinhand
