#include "engine/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace twinhand {

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(const std::string& contentDir, Log& log, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so the clips' samples play as they are.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(contentDir, log));
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    for (const Chunk& c : chunks_) Mix_FreeChunk(c.chunk);
    if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    for (const Chunk& c : chunks_)
        if (c.clip == &clip) return c.chunk;
    // The chunk points into the clip's samples, which live as long as this backend.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
    if (chunk) chunks_.push_back({&clip, chunk});
    return chunk;
}

void SdlMixerAudio::FillFromScore(int /*channel*/, void* stream, int bytes, void* scoreStream) {
    auto& s = *static_cast<ScoreStream*>(scoreStream);
    const auto frames = static_cast<size_t>(bytes) / (sizeof(std::int16_t) * AudioClip::kChannels);
    s.synth.Render(*s.score, s.frame, static_cast<std::int16_t*>(stream), frames);
    s.frame = s.score->wrap ? (s.frame + frames) % s.score->Frames() : s.frame + frames;
}

int SdlMixerAudio::PlayScore(const AudioClip& clip, bool loop) {
    if (!silenceChunk_)
        silenceChunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                                          static_cast<Uint32>(silence_.size() * sizeof(std::int16_t)));
    if (!silenceChunk_ || clip.Frames() == 0) return -1;
    // Once through: the channel stops when the score's time is up.
    const int ms = loop ? -1 : static_cast<int>(std::ceil(clip.Duration() * 1000));
    const int channel = Mix_PlayChannelTimed(-1, silenceChunk_, -1, ms);
    if (channel < 0 || channel >= kChannels) return -1;
    // Until the effect is in, the channel plays its silence; a free channel has no effect left
    // from an earlier play, so no callback reads this stream meanwhile.
    ScoreStream& stream = streams_[static_cast<size_t>(channel)];
    stream.score = clip.score.get();
    stream.frame = 0;
    if (Mix_RegisterEffect(channel, &FillFromScore, nullptr, &stream) == 0) {
        Mix_HaltChannel(channel);
        return -1;
    }
    return channel;
}

Voice SdlMixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    int channel = -1;
    if (clip.score) {
        channel = PlayScore(clip, loop);
    } else {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk || clip.samples.empty()) return {};
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= kChannels) return {};  // every channel busy: this play is dropped
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return {channel, ++serials_[static_cast<size_t>(channel)]};
}

void SdlMixerAudio::Stop(Voice voice) {
    if (IsPlaying(voice)) Mix_HaltChannel(voice.slot);
}

bool SdlMixerAudio::IsPlaying(Voice voice) const {
    return voice.slot >= 0 && voice.slot < kChannels && serials_[static_cast<size_t>(voice.slot)] == voice.serial &&
           Mix_Playing(voice.slot) != 0;
}

std::unique_ptr<AudioBackend> OpenAudio(const std::string& contentDir, const Time& time, Log& log) {
    std::string error;
    if (auto mixer = SdlMixerAudio::Open(contentDir, log, error)) return mixer;
    log.Info("audio: no audio device opened (" + error + "); playing silently");
    return std::make_unique<SilentAudio>(contentDir, time, log);
}

}  // namespace twinhand
