#pragma once
// Where audio sources play: SDL_mixer on a real device, or a silent backend that keeps game time
// (headless runs, tests, machines without sound). Clips are looked up by their path under
// content/sounds/ and pitch, loaded once into the backend's clip store and kept as long as it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_store.h"
#include "engine/core/service.h"

namespace twinhand {

class Log;
struct Time;

// One playing of a clip. A handle whose playing has ended (or was replaced) reads as not playing.
struct Voice {
    int slot = -1;
    std::uint32_t serial = 0;
};

class AudioBackend : public Service {
public:
    AudioBackend(std::string contentDir, Log& log)
        : AudioBackend(std::make_shared<ClipStore>(std::move(contentDir)), log) {}
    // Loads its clips through a store it shares with other backends.
    AudioBackend(std::shared_ptr<ClipStore> store, Log& log) : store_(std::move(store)), log_(&log) {}

    // The clip content/sounds/<name> at pitch; nullptr (one warning per name) when it cannot be
    // loaded.
    [[nodiscard]] const AudioClip* Clip(const std::string& name, float pitch);

    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(Voice voice) const = 0;

protected:
    [[nodiscard]] Log& GetLog() const { return *log_; }

private:
    struct Entry {  // what this backend was given: each failure is warned once per backend
        std::string name;
        float pitch;
        const AudioClip* clip;  // null: failed to load
    };
    std::shared_ptr<ClipStore> store_;
    Log* log_;
    std::vector<Entry> clips_;
};

// Plays nothing; records plays and reports a voice as playing for the clip's duration of game
// time (for ever when looping) or until stopped. It keeps the first kMaxRecorded plays (storage
// is reserved up front, so playing allocates nothing) and counts all of them.
class SilentAudio final : public AudioBackend {
public:
    static constexpr size_t kMaxRecorded = 1024;
    struct Played {
        const AudioClip* clip;  // owned by this backend's clip store
        float volume;
        bool loop;
        double time;
    };
    SilentAudio(std::string contentDir, const Time& time, Log& log)
        : SilentAudio(std::make_shared<ClipStore>(std::move(contentDir)), time, log) {}
    SilentAudio(std::shared_ptr<ClipStore> store, const Time& time, Log& log)
        : AudioBackend(std::move(store), log), time_(&time) {
        played.reserve(kMaxRecorded);
    }

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    [[nodiscard]] bool IsPlaying(Voice voice) const override;

    std::vector<Played> played;
    size_t playCount = 0;

private:
    struct Slot {
        std::uint32_t serial = 0;
        double start = 0;
        double duration = 0;
        bool loop = false;
        bool stopped = true;
    };
    [[nodiscard]] bool Active(const Slot& s) const;
    const Time* time_;
    std::vector<Slot> slots_;
};

// SDL_mixer on the default audio device when one opens, else SilentAudio with one information
// line.
[[nodiscard]] std::unique_ptr<AudioBackend> OpenAudio(const std::string& contentDir, const Time& time, Log& log);

}  // namespace twinhand
