#pragma once
// A world for unit tests: a type registry the test fills, a log captured in memory and a clock
// stepped by hand.
#include <memory>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/capture_sink.h"

namespace twinhand::testing {

class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 1) : seed_(seed) { log.Attach(&capture); }
    ~TestWorld() {
        world_.reset();
        log.Detach(&capture);
    }

    World& Get() {
        if (!world_) world_ = std::make_unique<World>(types, log, seed_);
        return *world_;
    }
    World* operator->() { return &Get(); }

    // Runs n frames of dt seconds each.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Get().Frame(dt);
    }
    // Runs frames of dt until at least seconds of game time have passed.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        const double end = Get().time.time + seconds - 1e-9;
        while (Get().time.time < end) Get().Frame(dt);
    }

    // The world's content: the templates and animator controllers of dir, loaded on request (for
    // scenes built in code).
    void UseContentFolder(const std::string& dir) {
        folder_ = ContentLibrary::Open(dir, types);
        Get().SetSceneSource(folder_.get());
    }

    TypeRegistry types;
    Log log;
    CaptureSink capture;

private:
    std::uint64_t seed_ = 1;
    std::unique_ptr<World> world_;
    std::unique_ptr<ContentLibrary> folder_;
};

}  // namespace twinhand::testing
