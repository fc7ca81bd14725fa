// The World facade: construction, tear-down and the frame order. The other parts of the world
// live beside it, one idea a file: world_services, world_lifecycle, world_destroy, world_hooks,
// world_calls, world_routines, world_scenes and world_build.
#include "engine/core/world.h"

#include <utility>
#include <vector>

namespace twinhand {

World::World(const TypeLookup& types, Log& log, std::uint64_t seed) : random(seed), types_(&types), log_(&log) {}

World::~World() {
    // Components may reach services while being destroyed, so objects go first.
    for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyNow(*root);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
    services_.clear();
    slots_.clear();
    while (!owned_.empty()) owned_.pop_back();  // later services may use earlier ones
}

// One frame; the order is the contract described in world.h.
void World::Frame(float dt) {
    ApplyPendingScene();
    AdvanceClock(dt);
    RunPhysicsSteps(dt);
    RunStarts();
    EachService([dt](Service& s) { s.OnUpdate(dt); });
    RunListedHooks(hookLists_[0], &Component::Update, "Update");
    RunRoutines();
    RunDelayedCalls();
    EachService([dt](Service& s) { s.OnTweens(dt); });
    EachService([dt](Service& s) { s.OnAnimators(dt); });
    RunListedHooks(hookLists_[1], &Component::LateUpdate, "LateUpdate");
    EachService([](Service& s) { s.OnRender(); });
    ProcessDestroys(false);
    ++time.frameCount;
}

void World::ApplyPendingScene() {
    if (pendingScene_ < 0) return;
    LoadSceneNow(std::exchange(pendingScene_, -1));
}

void World::AdvanceClock(float dt) {
    time.deltaTime = dt;
    time.time += dt;
    const PointerState previous = pointer;
    if (pointerSource_) pointerSource_->Poll(previous, pointer);
}

// As many fixed steps as the frame's time covers; each sees the fixed step as its deltaTime.
void World::RunPhysicsSteps(float dt) {
    fixedAccumulator_ += dt;
    while (fixedAccumulator_ + Time::kTolerance >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        time.fixedTime += Time::kFixedStep;
        const float frameDt = time.deltaTime;
        time.deltaTime = Time::kFixedStep;
        RunListedHooks(hookLists_[2], &Component::FixedUpdate, "FixedUpdate");
        EachService([](Service& s) { s.OnPhysicsStep(Time::kFixedStep); });
        time.deltaTime = frameDt;
    }
}

}  // namespace twinhand
