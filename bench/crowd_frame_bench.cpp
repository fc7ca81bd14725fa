// Cost of one game frame (gameplay hooks, physics steps, routines, tweens, animators) with a crowd
// of walking enemies (the argument; 2,000 is the crowd of the frame goal) and 450 bullets in
// flight, built from the real templates with the real services, headless. The bullets fly in lanes
// above the crowd so that nothing dies: the frame measured is the steady state of a crowded level,
// not the cost of kills. allocs_per_frame counts heap allocations in that steady state (expected:
// none). The larger crowds show where a frame reaches 16.7 ms (reported, not asserted).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_count.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/flow/level_manager.h"
#include "game/shooting/auto_firing.h"
#include "game_setup.h"

namespace twinhand {
namespace {

constexpr int kAbreast = 20;
constexpr float kSpacing = 1.2f;
constexpr int kBullets = 450;
constexpr int kWalls = 25;
constexpr float kBulletTrackLength = 120;
constexpr float kFrame = 1.0f / 60;

class CrowdScene {
public:
    explicit CrowdScene(int enemies)
        : world_(setup_.NewWorld(data_.Path())),
          trackLength_(static_cast<float>((enemies + kAbreast - 1) / kAbreast) * kSpacing) {
        World& w = *world_;
        w.CreateObject("LevelManager").AddComponent<LevelManager>().levelStarted = true;
        // Plain bullets read the gun's speed; without a spawn point the gun itself never fires.
        w.CreateObject("Gun").AddComponent<AutoFiring>().fireSpeed = 30;

        const TemplateRef enemy = setup_.Template("enemy_small");
        const Quat facingPlayer = QuatFromEuler(Vec3(0, 180, 0));
        for (int i = 0; i < enemies; ++i) {
            const Vec3 at(static_cast<float>(i % kAbreast) * kSpacing - 11.4f, 0,
                          static_cast<float>(i / kAbreast) * kSpacing);
            enemies_.push_back(&w.Instantiate(enemy, at, facingPlayer)->transform);
        }
        const TemplateRef bullet = setup_.Template("bullet_plain");
        for (int i = 0; i < kBullets; ++i) {  // above the crowd's heads, 30 lanes, 15 deep
            const Vec3 at(static_cast<float>(i % 30) * 0.8f - 11.6f, 3, -static_cast<float>(i / 30) * 8);
            bullets_.push_back(&w.Instantiate(bullet, at, QuatFromEuler(Vec3(0)))->transform);
        }
        const TemplateRef wall = setup_.Template("bounce_wall");
        const Quat alongTrack = QuatFromEuler(Vec3(0, 90, 0));
        for (int i = 0; i < kWalls; ++i)
            w.Instantiate(wall, Vec3(i % 2 ? 13.0f : -13.0f, 0, static_cast<float>(i) * 5), alongTrack);
        for (int i = 0; i < 120; ++i) Frame();  // every Start run, pairs known, pools and animators warm
    }

    // What the rest of the level does between frames: enemies that walked past come back to the
    // far end, bullets that left the track come back behind the gun.
    void Recycle() {
        for (Transform* t : enemies_) {
            const Vec3 p = t->Position();
            if (p.z < -5) t->SetPosition(Vec3(p.x, p.y, trackLength_));
        }
        for (Transform* t : bullets_) {
            const Vec3 p = t->Position();
            if (p.z > kBulletTrackLength) t->SetPosition(Vec3(p.x, p.y, -10));
        }
    }
    void Frame() {
        Recycle();
        world_->Frame(kFrame);
    }
    World& Get() { return *world_; }

private:
    bench::GameSetup setup_;
    bench::TempDir data_;
    std::unique_ptr<World> world_;
    float trackLength_;  // the crowd's depth: enemies that walked past come back there
    std::vector<Transform*> enemies_, bullets_;
};

void BM_FrameWithCrowd(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Recycle();
        state.ResumeTiming();
        scene.Get().Frame(kFrame);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(scene.Get().ObjectCount());
}
BENCHMARK(BM_FrameWithCrowd)
    ->ArgName("enemies")
    ->Arg(2000)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(75000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
