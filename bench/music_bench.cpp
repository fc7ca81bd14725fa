// The music as a score: what the audio callback spends on one buffer of it (1024 frames, 23 ms of
// sound, as SDL_mixer asks), and what reading the score costs before its first play. The share of
// one core the music takes is the first figure over 23.2 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/score.h"
#include "engine/audio/score_synth.h"

namespace twinhand {
namespace {

std::string MusicText() {
    std::ifstream file(std::string(TWINHAND_SOURCE_DIR) + "/content/sounds/music.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_MusicBuffer(benchmark::State& state) {
    std::string error;
    const auto score = Score::Parse(MusicText(), 1, error);
    if (!score) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr size_t kFrames = 1024;
    std::vector<std::int16_t> out(2 * kFrames);
    auto synth = std::make_unique<ScoreSynth>();
    size_t frame = 0;
    for (auto _ : state) {  // round the whole loop, a buffer at a time
        synth->Render(*score, frame, out.data(), kFrames);
        frame = (frame + kFrames) % score->Frames();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MusicBuffer)->Unit(benchmark::kMicrosecond);

void BM_MusicScoreLoad(benchmark::State& state) {
    const std::string text = MusicText();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(Score::Parse(text, 1, error));
}
BENCHMARK(BM_MusicScoreLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
