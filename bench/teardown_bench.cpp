// Cost of tearing down a crowd: n walking enemies from the real template (colliders in the
// sweep, animators ticking) under one parent, destroyed at once as a scene unload does. The time
// per enemy (s_per_enemy) must stay flat as n grows: a teardown that scans the animators' list
// or the sweep for every object costs n^2 (16,000 enemies took 1.4 s, 64,000 never finished).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/flow/level_manager.h"
#include "game_setup.h"

namespace twinhand {
namespace {

constexpr int kAbreast = 40;
constexpr float kFrame = 1.0f / 60;

void BM_CrowdTeardown(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    bench::GameSetup setup;
    bench::TempDir data;
    const TemplateRef enemy = setup.Template("enemy_small");
    const Quat facingPlayer = QuatFromEuler(Vec3(0, 180, 0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<World> world = setup.NewWorld(data.Path());
        world->CreateObject("LevelManager").AddComponent<LevelManager>().levelStarted = true;
        GameObject& crowd = world->CreateObject("Crowd");
        for (int i = 0; i < enemies; ++i) {
            const Vec3 at(static_cast<float>(i % kAbreast) * 1.2f - 24, 0, static_cast<float>(i / kAbreast) * 1.2f);
            world->Instantiate(enemy, at, facingPlayer, &crowd.transform);
        }
        world->Frame(kFrame);  // every Start run, every collider filed, every animator live
        world->Frame(kFrame);
        state.ResumeTiming();
        world->Destroy(crowd);
        world->Frame(Time::kFixedStep);  // with a physics step, which takes the proxies out

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Seconds per enemy, printed with an SI prefix ("1.5u" is 1.5 microseconds).
    state.counters["s_per_enemy"] = benchmark::Counter(
        static_cast<double>(enemies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdTeardown)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->ArgName("enemies")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace twinhand
