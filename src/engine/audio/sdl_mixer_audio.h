#pragma once
// Audio through SDL_mixer: each clip becomes one mixer chunk over the clip's own samples, each
// play takes a free mixer channel.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace twinhand {

class SdlMixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // Opens the default device at the clips' format; nullptr with SDL's reason when none opens.
    static std::unique_ptr<SdlMixerAudio> Open(const std::string& contentDir, Log& log, std::string& error);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    [[nodiscard]] bool IsPlaying(Voice voice) const override;

private:
    SdlMixerAudio(const std::string& contentDir, Log& log) : AudioBackend(contentDir, log) {}
    [[nodiscard]] Mix_Chunk* ChunkOf(const AudioClip& clip);

    struct Chunk {
        const AudioClip* clip;
        Mix_Chunk* chunk;
    };
    std::vector<Chunk> chunks_;
    std::vector<std::uint32_t> serials_ = std::vector<std::uint32_t>(kChannels, 0);
};

}  // namespace twinhand
