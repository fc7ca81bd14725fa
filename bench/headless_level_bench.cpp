// The game headless as `twinhand --headless` plays it: the real scene, services and content, the
// autoplay bot on the pointer and the level observer after every frame, at 60 frames per second
// of game time. Each iteration starts a fresh player (new data directory) at the start screen and
// plays until the given number of levels has ended. game_s_per_wall_s is the speed-up over real
// time (goal: at least 1000); levels_completed counts the levels of one run that ended completed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/level_observer.h"
#include "game_setup.h"

namespace twinhand {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr long long kFrameLimit = 60LL * 60 * 10 * 5;  // ten minutes of game time per level

void BM_HeadlessLevels(benchmark::State& state) {
    const auto levels = static_cast<int>(state.range(0));
    bench::GameSetup setup;
    double gameSeconds = 0, wallSeconds = 0;
    long long completed = 0, played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<bench::TempDir>();
        std::unique_ptr<World> world = setup.NewWorld(data->Path());
        AutoplayBot bot(*world, BotKind::Auto);
        world->SetPointerSource(&bot);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        if (!world->LoadSceneNow(0)) {
            state.SkipWithError("content/scenes/index.json has no scene 0");
            return;
        }
        LevelObserver observer(*world);
        int reported = 0;
        long long frames = 0;
        while (reported < levels && frames < kFrameLimit) {
            world->Frame(kFrame);
            ++frames;
            if (observer.AfterFrame()) {
                ++reported;
                completed += observer.Report().completed ? 1 : 0;
            }
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(frames) * kFrame;
        played += reported;

        state.PauseTiming();
        world.reset();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
    // Per run, like the other counters: 5 when the bot completes all five levels.
    state.counters["levels_completed"] = static_cast<double>(completed) / static_cast<double>(state.iterations());
    if (played < static_cast<long long>(state.iterations()) * levels)
        state.SkipWithError("a level ran ten minutes of game time without ending");
}
BENCHMARK(BM_HeadlessLevels)->Arg(1)->Arg(5)->ArgName("levels")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace twinhand
