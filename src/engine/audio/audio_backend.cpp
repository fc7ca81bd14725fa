/*
 * Remembers clip lookups by name and exact pitch, failures included, so the store is asked once
 * for each pair. The silent backend tracks playing by game time alone: Play takes the first idle
 * slot and raises its serial, and Stop and IsPlaying act only on a handle whose serial still
 * matches.
 */
#include "engine/audio/audio_backend.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace twinhand {

const AudioClip* AudioBackend::Clip(const std::string& name, float pitch) {
    for (const Entry& e : clips_)
        if (e.pitch == pitch && e.name == name) return e.clip;
    std::string error;
    const AudioClip* clip = store_->Get(name, pitch, error);
    bool warned = false;  // once per name, whatever pitch it is asked at
    for (const Entry& e : clips_) warned = warned || (e.name == name && !e.clip);
    if (!clip && !warned)
        log_->Warning(
            "audio: cannot load " + error +
            "; sources with this clip stay silent. Put a score or WAV file there or fix the source's clip name.");
    clips_.push_back({name, pitch, clip});
    return clip;
}

// A clip of 2 s started at 10 is over at exactly 12, and its slot can then be reused.
bool SilentAudio::Active(const Slot& s) const { return !s.stopped && (s.loop || time_->time - s.start < s.duration); }

Voice SilentAudio::Play(const AudioClip& clip, float volume, bool loop) {
    ++playCount;
    if (played.size() < kMaxRecorded) played.push_back({&clip, volume, loop, time_->time});
    size_t i = 0;
    while (i < slots_.size() && Active(slots_[i])) ++i;
    if (i == slots_.size()) slots_.emplace_back();
    Slot& s = slots_[i];
    // A slot's first playing gets serial 1 and its next gets 2, which makes the first handle
    // stale.
    s = {s.serial + 1, time_->time, clip.Duration(), loop, false};
    return {static_cast<int>(i), s.serial};
}

void SilentAudio::Stop(Voice voice) {
    if (voice.slot < 0 || static_cast<size_t>(voice.slot) >= slots_.size()) return;
    Slot& s = slots_[static_cast<size_t>(voice.slot)];
    if (s.serial == voice.serial) s.stopped = true;
}

bool SilentAudio::IsPlaying(Voice voice) const {
    if (voice.slot < 0 || static_cast<size_t>(voice.slot) >= slots_.size()) return false;
    const Slot& s = slots_[static_cast<size_t>(voice.slot)];
    return s.serial == voice.serial && Active(s);
}

}  // namespace twinhand
