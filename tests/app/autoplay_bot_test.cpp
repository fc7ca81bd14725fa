// The bots at a split gate: a clone gate half the road wide beside an enemy gate is a choice, and
// both bots take the clone side (the gun, which carries the rig's Player sensor, passes through
// the clone gate) when nothing they must shoot first is nearer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "engine/core/camera.h"
#include "engine/physics/collider.h"
#include "game/enemies/player_multplier.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "game/shooting/auto_firing.h"
#include "support/game_world.h"

namespace twinhand::testing {
namespace {

struct GatePass {
    float side;  // of the gun from the gate's centre, world units across the view
    float half;  // half the gate's width
};

// Plays a level with the bot and notes where the gun crossed each clone gate narrower than the road.
std::vector<GatePass> SplitGatesPassed(int level, BotKind kind, std::uint64_t seed) {
    GameWorld w;
    w.LoadContent(ContentDir());
    w.settings->SetInt(stored_keys::kCurrentLevel, level);
    AutoplayBot bot(w.Get(), kind, seed);
    w->SetPointerSource(&bot);
    EXPECT_TRUE(w->LoadSceneNow(0));
    std::vector<GatePass> passes;
    std::vector<const PlayerMultplier*> passed;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        w.Step(1.0f / 60.0f);
        const LevelManager* manager = LevelManager::Instance.Get();
        if (!manager || manager->levelCompleted || manager->levelFailed) break;
        const Camera* camera = Camera::Main(w.Get());
        const AutoFiring* firing = AutoFiring::Instance.Get();
        if (!camera || !firing) continue;
        const GameObject* gun = &firing->Object();
        const Vec3 right = camera->GetTransform().Right();
        const Vec3 forward = camera->GetTransform().Forward();
        const Vec3 ahead = Normalized(Vec3(forward.x, 0, forward.z));
        w->EachOfType<PlayerMultplier>([&](const PlayerMultplier& gate) {
            const GameObject& o = gate.Object();
            const auto* box = o.GetComponent<BoxCollider>();
            if (!o.ActiveInHierarchy() || !box || box->size.x > 4) return;
            for (const PlayerMultplier* p : passed)
                if (p == &gate) return;
            const Vec3 d = o.transform.TransformPoint(box->center) - gun->transform.Position();
            if (glm::dot(d, ahead) > 0) return;
            passed.push_back(&gate);
            passes.push_back({glm::dot(d, right), 0.5f * box->size.x * o.transform.LossyScale().x});
        });
    }
    return passes;
}

TEST(AutoplayBotTest, BothBotsTakeTheCloneSideOfSplitGates) {
    // Warm-up's split gate stands in the open; Gauntlet's has a row of enemies just before it.
    for (const int level : {0, 3})
        for (const BotKind kind : {BotKind::Auto, BotKind::Thumb})
            for (const std::uint64_t seed : {1u, 2u}) {
                const std::vector<GatePass> passes = SplitGatesPassed(level, kind, seed);
                const std::string what = "level " + std::to_string(level) +
                                         (kind == BotKind::Auto ? " bot" : " thumb") + " seed " + std::to_string(seed);
                ASSERT_FALSE(passes.empty()) << what;
                for (const GatePass& p : passes) EXPECT_LT(std::fabs(p.side), p.half) << what;
            }
}

}  // namespace
}  // namespace twinhand::testing
