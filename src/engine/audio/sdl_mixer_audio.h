#pragma once
// Audio through SDL_mixer: each clip becomes one mixer chunk over the clip's own samples, each
// play takes a free mixer channel. A score plays on a channel too, as a looping chunk of silence
// that the channel's effect overwrites with the synthesised sound: SDL_mixer calls it in the audio
// callback for each buffer, so the music is made as it is heard (no work at load, none in a frame)
// and the channel's volume, stop and playing state are the same as for any clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/score_synth.h"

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
    [[nodiscard]] int PlayScore(const AudioClip& clip, bool loop);

    struct Chunk {
        const AudioClip* clip;
        Mix_Chunk* chunk;
    };
    // A score playing on a channel. Set before the channel's effect is registered, then touched
    // only by that effect in the audio callback until the channel stops (SDL_mixer removes a
    // channel's effects when it stops).
    struct ScoreStream {
        const Score* score = nullptr;
        size_t frame = 0;
        ScoreSynth synth;
    };
    static void FillFromScore(int channel, void* stream, int bytes, void* scoreStream);

    std::vector<Chunk> chunks_;
    std::vector<std::int16_t> silence_ = std::vector<std::int16_t>(2048, 0);
    Mix_Chunk* silenceChunk_ = nullptr;
    std::vector<ScoreStream> streams_ = std::vector<ScoreStream>(kChannels);
    std::vector<std::uint32_t> serials_ = std::vector<std::uint32_t>(kChannels, 0);
};

}  // namespace twinhand
