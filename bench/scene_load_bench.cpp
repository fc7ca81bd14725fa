// Loading the real game scene at a level restart: the content library is parsed once (as the
// program does at start-up), then every iteration replaces the loaded scene by a new copy of it,
// the object pools with all their copies included. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_setup.h"

namespace twinhand {
namespace {

void BM_LoadGameScene(benchmark::State& state) {
    bench::GameSetup setup;
    bench::TempDir data;
    std::unique_ptr<World> world = setup.NewWorld(data.Path());
    if (!world->LoadSceneNow(0)) {
        state.SkipWithError("content/scenes/index.json has no scene 0");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(world->LoadSceneNow(0));
    state.counters["objects"] = static_cast<double>(world->ObjectCount());
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace twinhand
