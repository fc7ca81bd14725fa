// Tween service costs: one update of 10,000 live tweens (transform and accessor targets), and
// the heap allocations taken by creating tweens and sequences in steady state (expected: none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_count.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace twinhand {
namespace {

constexpr int kLive = 10000;
constexpr float kFrame = 1.0f / 60;

struct Fader : Trackable {
    float alpha = 1;
};
constexpr FloatAccess kAlpha{
    [](Trackable& t) { return static_cast<Fader&>(t).alpha; },
    [](Trackable& t, float v) { static_cast<Fader&>(t).alpha = v; },
};

class Scene {
public:
    explicit Scene(int count) : world_(types_, log_) {
        tweens = &world_.Add<Tweens>(std::make_unique<Tweens>(log_));
        for (int i = 0; i < count; ++i) {
            GameObject& o = world_.CreateObject("Shaker");
            o.transform.SetLocalPosition(Vec3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
            objects.push_back(&o);
        }
    }
    Tweens* tweens;
    std::vector<GameObject*> objects;

private:
    TypeRegistry types_;
    Log log_;
    World world_;
};

// Hand shakes, pulsing markers and the like: endless yoyo tweens of transforms.
void BM_UpdateTransformTweens(benchmark::State& state) {
    Scene scene(kLive);
    for (int i = 0; i < kLive; ++i) {
        GameObject& o = *scene.objects[static_cast<size_t>(i)];
        TweenHandle h = i % 2 ? scene.tweens->LocalMoveZ(o, -0.8f, 0.1f) : scene.tweens->ScaleX(o, 1.2f, 1);
        h.SetEase(i % 3 ? Ease::Linear : Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) scene.tweens->OnTweens(kFrame);
    state.counters["tweens"] = kLive;
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLive,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateTransformTweens)->Unit(benchmark::kMicrosecond);

// Fades through an accessor (panel groups, sprites).
void BM_UpdateAccessorTweens(benchmark::State& state) {
    Scene scene(0);
    std::vector<Fader> faders(kLive);
    for (Fader& f : faders) scene.tweens->Float(f, kAlpha, 0, 1).SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) scene.tweens->OnTweens(kFrame);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLive,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateAccessorTweens)->Unit(benchmark::kMicrosecond);

// What gameplay creates per event: a shake with an id and a callback, a pop sequence, a coin
// flight of two legs. Each round creates them, plays them out and sweeps them.
void BM_CreateTweensSteadyState(benchmark::State& state) {
    constexpr int kPerRound = 64;
    Scene scene(kPerRound);
    Tweens& tw = *scene.tweens;
    int completed = 0;
    auto round = [&] {
        for (GameObject* o : scene.objects) {
            tw.LocalMoveZ(*o, -0.8f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId("right");
            tw.Sequence().Append(tw.Scale(*o, 0, 0)).Append(tw.Scale(*o, 1, 0.2f)).OnComplete([&completed] {
                ++completed;
            });
            tw.Sequence()
                .Append(tw.Move(*o, Vec3(10, 5, 100), 0.3f).SetEase(Ease::OutBack))
                .Append(tw.Move(*o, Vec3(0), 0.2f).SetEase(Ease::Linear))
                .OnComplete([&completed, o] { completed += o->layer; });
        }
        tw.Kill("right");
        for (int i = 0; i < 40 && tw.ActiveCount() > 0; ++i) tw.OnTweens(kFrame);
    };
    round();  // warm-up: pages, active list and the interned id reach their size
    const std::size_t before = bench::AllocationCount();
    std::int64_t created = 0;
    for (auto _ : state) {
        round();
        created += kPerRound * 7;
    }
    state.counters["heap_allocs_per_tween"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(created);
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_CreateTweensSteadyState)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
