// Cost of one physics step in a full level: a crowd of 2,000 walking enemies (kinematic
// capsules moved by their transforms), 450 bullets in flight (spheres moved by their velocity)
// and 50 walls and trigger volumes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace twinhand {
namespace {

constexpr int kEnemies = 2000;
constexpr int kBullets = 450;
constexpr int kFixtures = 50;
constexpr float kTrackLength = 120;

class Crowd {
public:
    Crowd() : world_(types_, log_) {
        physics_ = &world_.Add<Physics>(std::make_unique<Physics>(world_));
        for (int i = 0; i < kEnemies; ++i) {
            GameObject& o = world_.CreateObject("Enemy");
            o.transform.SetPosition(Vec3(static_cast<float>(i % 40) - 20, 1, static_cast<float>(i / 40) * 2));
            o.AddComponent<CapsuleCollider>();
            o.AddComponent<Rigidbody>().isKinematic = true;
            enemies_.push_back(&o.transform);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject& o = world_.CreateObject("Bullet");
            o.transform.SetPosition(Vec3(static_cast<float>(i % 30) - 15, 1, -static_cast<float>(i / 30) * 8));
            o.AddComponent<SphereCollider>().radius = 0.2f;
            o.AddComponent<Rigidbody>().velocity = Vec3(0, 0, 30);
            bullets_.push_back(&o.transform);
        }
        for (int i = 0; i < kFixtures; ++i) {
            GameObject& o = world_.CreateObject(i % 2 ? "Trigger" : "Wall");
            o.transform.SetPosition(Vec3(i % 2 ? 0.0f : 22.0f, 1, static_cast<float>(i) * 2.4f));
            auto& box = o.AddComponent<BoxCollider>();
            box.size = i % 2 ? Vec3(40, 2, 0.5f) : Vec3(1, 4, 2.4f);
            box.isTrigger = i % 2 == 1;
        }
    }

    // What a level does between two steps: enemies walk, bullets leaving the track come back.
    void Move() {
        for (Transform* t : enemies_) {
            Vec3 p = t->Position();
            p.z = p.z < 0 ? kTrackLength * 0.8f : p.z - 0.05f;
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

void BM_PhysicsStepCrowd(benchmark::State& state) {
    Crowd crowd;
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
BENCHMARK(BM_PhysicsStepCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
