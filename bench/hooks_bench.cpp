// Engine overheads per frame and per event: the per-frame hook of 10,000 components (goal: under
// 50 µs a frame), and starting and finishing a timed routine (goal: under 50 ns, no heap
// allocation; coroutine frames come from the engine's recycling pool), nested routines and
// conditions included.
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace twinhand {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kComponents = 10000;

// A component with a per-frame hook that does a little real work.
class Ticker : public Component {
public:
    void Update() override { elapsed += GetWorld().time.deltaTime; }
    float elapsed = 0;
};

// Owns routines for the routine benchmarks.
class Owner : public Component {};

Routine FinishAtOnce(int& finished) {
    ++finished;
    co_return;
}

Routine FinishNextFrame(int& finished) {
    co_await NextFrame();
    ++finished;
}

// Awaits a nested routine that waits a frame, then a condition that already holds, then one that
// holds a frame later.
Routine AwaitNestedAndUntil(int& finished, const std::uint64_t& frame) {
    int inner = 0;
    co_await FinishNextFrame(inner);
    co_await Until([&] { return inner == 1; });
    const std::uint64_t now = frame;
    co_await Until([&] { return frame > now; });
    ++finished;
}

class BareWorld {
public:
    BareWorld() : world(types_, log_) {}

private:
    TypeRegistry types_;
    Log log_;

public:
    World world;
};

// One frame of a world whose only work is the per-frame hooks: 1,000 objects of 10 components.
void BM_UpdateHooks(benchmark::State& state) {
    BareWorld bare;
    World& w = bare.world;
    for (int i = 0; i < kComponents / 10; ++i) {
        GameObject& o = w.CreateObject("Ticker");
        for (int c = 0; c < 10; ++c) o.AddComponent<Ticker>();
    }
    for (int i = 0; i < 3; ++i) w.Frame(kFrame);  // Start hooks run, hook lists built
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) w.Frame(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["ns_per_hook"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateHooks)->Unit(benchmark::kMicrosecond);

void CountAllocations(benchmark::State& state, std::size_t before, double routines) {
    state.counters["allocs_per_routine"] = static_cast<double>(bench::AllocationCount() - before) / routines;
}

// A routine that runs to its end inside the call that starts it.
void BM_RoutineStartFinish(benchmark::State& state) {
    BareWorld bare;
    Owner& owner = bare.world.CreateObject("Owner").AddComponent<Owner>();
    int finished = 0;
    for (int i = 0; i < 100; ++i) owner.StartRoutine(FinishAtOnce(finished));  // pool warm
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) owner.StartRoutine(FinishAtOnce(finished));
    CountAllocations(state, before, static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(finished);
}
BENCHMARK(BM_RoutineStartFinish);

// 1,000 routines that wait one frame: started, then resumed and finished by the next frame's
// routine step. Time is per routine (the frame itself has no other work).
void BM_RoutineOverFrame(benchmark::State& state) {
    constexpr int kBatch = 1000;
    BareWorld bare;
    World& w = bare.world;
    Owner& owner = w.CreateObject("Owner").AddComponent<Owner>();
    int finished = 0;
    auto round = [&] {
        for (int i = 0; i < kBatch; ++i) owner.StartRoutine(FinishNextFrame(finished));
        w.Frame(kFrame);
    };
    for (int i = 0; i < 3; ++i) round();  // pool and schedule at their size
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) round();
    CountAllocations(state, before, static_cast<double>(state.iterations()) * kBatch);
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBatch,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Each round's routines finish in the next frame: no more than one round is ever waiting.
    if (w.RunningRoutines() > static_cast<size_t>(kBatch)) state.SkipWithError("routines did not finish");
}
BENCHMARK(BM_RoutineOverFrame)->Unit(benchmark::kMicrosecond);

// 1,000 routines that compose: each awaits a nested routine (a second frame from the pool) and
// two conditions, over two frames. Time is per routine.
void BM_RoutineNestedAndUntil(benchmark::State& state) {
    constexpr int kBatch = 1000;
    BareWorld bare;
    World& w = bare.world;
    Owner& owner = w.CreateObject("Owner").AddComponent<Owner>();
    int finished = 0;
    auto round = [&] {
        for (int i = 0; i < kBatch; ++i) owner.StartRoutine(AwaitNestedAndUntil(finished, w.time.frameCount));
        w.Frame(kFrame);
        w.Frame(kFrame);
    };
    for (int i = 0; i < 3; ++i) round();  // pool and schedule at their size
    const std::size_t before = bench::AllocationCount();
    const int finishedBefore = finished;
    for (auto _ : state) round();
    CountAllocations(state, before, static_cast<double>(state.iterations()) * kBatch);
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBatch,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (finished - finishedBefore != static_cast<int>(state.iterations()) * kBatch)
        state.SkipWithError("routines did not finish in their two frames");
}
BENCHMARK(BM_RoutineNestedAndUntil)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
