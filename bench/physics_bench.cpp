// Cost of one physics step in a full level: a crowd of 2,000 walking enemies (kinematic
// capsules moved by their transforms), 450 bullets in flight (spheres moved by their velocity)
// and 50 walls and trigger volumes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace twinhand {
namespace {

constexpr int kEnemies = 2000;
constexpr int kBullets = 450;
constexpr int kFixtures = 50;
constexpr float kTrackLength = 120;

// How the triggers lie across the track.
enum class Triggers {
    kLevel,   // gates and markers a few metres wide, as levels place them
    kStrips,  // strips across the whole track: every crowd row is inside one much of the time
};

class Crowd {
public:
    explicit Crowd(Triggers triggers) : world_(types_, log_) {
        physics_ = &world_.Add<Physics>(std::make_unique<Physics>(world_));
        for (int i = 0; i < kEnemies; ++i) {  // 20 abreast, 1.2 m apart
            GameObject& o = world_.CreateObject("Enemy");
            o.transform.SetPosition(Vec3(static_cast<float>(i % 20) - 10, 1, static_cast<float>(i / 20) * 1.2f));
            o.AddComponent<CapsuleCollider>().radius = 0.4f;
            o.AddComponent<Rigidbody>().isKinematic = true;
            enemies_.push_back(&o.transform);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject& o = world_.CreateObject("Bullet");
            o.transform.SetPosition(Vec3(static_cast<float>(i % 30) * 0.66f - 10, 1, -static_cast<float>(i / 30) * 8));
            o.AddComponent<SphereCollider>().radius = 0.2f;
            o.AddComponent<Rigidbody>().velocity = Vec3(0, 0, 30);
            bullets_.push_back(&o.transform);
        }
        for (int i = 0; i < kFixtures / 2; ++i) {  // bounce walls along both sides
            GameObject& o = world_.CreateObject("Wall");
            o.transform.SetPosition(Vec3(i % 2 ? 11.0f : -11.0f, 1, static_cast<float>(i) * 5));
            o.AddComponent<BoxCollider>().size = Vec3(1, 4, 5);
        }
        for (int i = 0; i < kFixtures / 2; ++i) {
            GameObject& o = world_.CreateObject("Trigger");
            const bool strip = triggers == Triggers::kStrips;
            const float x = strip ? 0.0f : static_cast<float>(i % 4) * 5 - 7.5f;
            o.transform.SetPosition(Vec3(x, 1, static_cast<float>(i) * 4.8f));
            auto& box = o.AddComponent<BoxCollider>();
            box.size = strip ? Vec3(22, 2, 0.5f) : Vec3(4, 2, 1);
            box.isTrigger = true;
        }
    }

    // What a level does between two steps: enemies walk, bullets leaving the track come back.
    void Move() {
        for (Transform* t : enemies_) {
            Vec3 p = t->Position();
            p.z = p.z < 0 ? kTrackLength : p.z - 0.05f;
            t->SetPosition(p);
        }
        for (Transform* t : bullets_) {
            const Vec3 p = t->Position();
            if (p.z > kTrackLength) t->SetPosition(Vec3(p.x, p.y, -10));
        }
    }
    void Step() { physics_->OnPhysicsStep(Time::kFixedStep); }

private:
    TypeRegistry types_;
    Log log_;
    World world_;
    Physics* physics_;
    std::vector<Transform*> enemies_, bullets_;
};

// One physics step; the walking itself (transform writes) is not counted, the physics work it
// causes (moved colliders re-filed) is.
void BM_PhysicsStepCrowd(benchmark::State& state) {
    Crowd crowd(static_cast<Triggers>(state.range(0)));
    for (int i = 0; i < 50; ++i) {  // reach the steady state: pairs known, pools warm
        crowd.Move();
        crowd.Step();
    }
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Move();
        state.ResumeTiming();
        crowd.Step();
    }
}
BENCHMARK(BM_PhysicsStepCrowd)
    ->Arg(static_cast<int>(Triggers::kLevel))
    ->Arg(static_cast<int>(Triggers::kStrips))
    ->ArgName("strips")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
