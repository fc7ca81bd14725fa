// Shot costs in steady state: one shot of each bullet kind (pool hand-out, placement, the shoot
// sound, particles and the 3 s switch-off routine) followed by one frame of the scene, and a bare
// pool hand-out. allocs_per_shot counts heap allocations through the program's counting operator
// new (expected: none; coroutine frames come from the engine's recycling pool).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "engine/content/blueprint.h"
#include "engine/effects/particle_effect.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/shooting/auto_firing.h"
#include "game/shooting/object_pooling.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPoolSize = 256;     // more than the 180 frames of a bullet's life: no copy is reused in flight
constexpr int kWarmUpShots = 600;  // past the first reuse of every copy and the first switch-offs

BlueprintNode Node(const TypeRegistry& types, std::string name, std::vector<std::pair<const char*, Json>> parts) {
    BlueprintNode node;
    node.name = std::move(name);
    for (auto& [type, fields] : parts)
        node.components.push_back(BlueprintComponent{types.Find(type), std::move(fields), node.name, ""});
    return node;
}

// A template whose root answers to "@self".
std::unique_ptr<Blueprint> MakeTemplate(BlueprintNode root) {
    auto blueprint = std::make_unique<Blueprint>();
    blueprint->file = "bench/" + root.name + ".json";
    root.id = "self";
    blueprint->roots.push_back(std::move(root));
    blueprint->scopes.emplace_back();
    blueprint->scopes[0]["self"] = &blueprint->roots[0];
    blueprint->Complete();
    return blueprint;
}

// A level with a gun, both bullet pools of real bullets, the game manager and a sound registry.
class ShotScene {
public:
    explicit ShotScene(SelectBullet kind) {
        if (!std::getenv("TWINHAND_CONTENT")) setenv("TWINHAND_CONTENT", TWINHAND_SOURCE_DIR "/content", 0);
        world_ = std::make_unique<testing::GameWorld>();
        testing::GameWorld& w = *world_;
        const TypeRegistry& types = w.types;
        const Json trigger = {{"isTrigger", true}, {"radius", 0.2}};
        BlueprintNode human =
            Node(types, "PlayerBullet",
                 {{"Rigidbody", Json::object()}, {"SphereCollider", trigger}, {"PlayerBullet", {{"moveSpeed", 20}}}});
        human.children.push_back(Node(types, "Sphere",
                                      {{"Rigidbody", Json::object()},
                                       {"SphereCollider", {{"radius", 0.2}}},
                                       {"SphereCollision", Json::object()}}));
        humanTemplate_ = MakeTemplate(std::move(human));
        plainTemplate_ = MakeTemplate(
            Node(types, "Bullet",
                 {{"Rigidbody", Json::object()}, {"SphereCollider", trigger}, {"Bullet", {{"rb", "@self"}}}}));

        w.Spawn<LevelManager>("LevelManager");  // not started: only the benchmark fires
        w.Spawn<GameManager>("GameManager");
        GameObject& audio = w->CreateObject("Audio");
        audio.SetActive(false);
        audio.AddComponent<AudioManager>().sounds.push_back(Sound{"shoot", "shoot.json", 1, 1, false, {}, true});
        audio.SetActive(true);

        ObjectPooling& pooler = w.Spawn<ObjectPooling>("Pooler");
        pooler.pools = {{"PlayerBullet", TemplateRef{humanTemplate_.get()}, kPoolSize},
                        {"Bullet", TemplateRef{plainTemplate_.get()}, kPoolSize}};
        pooler_ = &pooler;

        GameObject& gun = w->CreateObject("Gun");
        GameObject& spawnPoint = w->CreateObject("SpawnPoint", &gun.transform);
        GameObject& rotation = w->CreateObject("DefaultRot");
        gun_ = &gun.AddComponent<AutoFiring>();
        gun_->shootParticles = &gun.AddComponent<ParticleEffect>();
        gun_->bulletSpawnPoint = &spawnPoint;
        gun_->defaultRot = &rotation;
        gun_->selectBulletType = kind;
        gun_->WantRandomPos = true;
        gun_->fireSpeed = 20;
        w.Step(kFrame);
        for (int i = 0; i < kWarmUpShots; ++i) Shot();
    }

    void Shot() {
        gun_->ShootBullet();
        world_->Step(kFrame);
    }
    ObjectPooling& Pooler() { return *pooler_; }

private:
    std::unique_ptr<Blueprint> humanTemplate_, plainTemplate_;  // outlive the world
    std::unique_ptr<testing::GameWorld> world_;
    ObjectPooling* pooler_ = nullptr;
    AutoFiring* gun_ = nullptr;
};

void CountAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_shot"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// One shot and the frame after it; arg 0: plain bullets, 1: player bullets.
void BM_ShotAndFrame(benchmark::State& state) {
    ShotScene scene(static_cast<SelectBullet>(state.range(0)));
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) scene.Shot();
    CountAllocations(state, before);
}
BENCHMARK(BM_ShotAndFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pool alone: one lookup by tag and one rotation.
void BM_SpawnFromPool(benchmark::State& state) {
    ShotScene scene(SelectBullet::NormalBullet);
    ObjectPooling& pooler = scene.Pooler();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(pooler.SpawnFromPool("Bullet", Vec3(0, 0, 1)));
    CountAllocations(state, before);
}
BENCHMARK(BM_SpawnFromPool);

}  // namespace
}  // namespace twinhand
