/*
 * Checks how a level ends, either at the finishing line or when an enemy reaches the fail trigger.
 * The fixture's constructor brings a level into play with the gun firing and the hands shaking;
 * Touch then hands a tagged collider to one of the triggers. The consequences are read straight
 * after the contact, without running another frame: the gun's bool, the level state, the shown
 * panel, the shaking tweens and the analytics events.
 */
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animators.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "flow_scene.h"
#include "game/flow/finishing_line.h"
#include "game/flow/game_over_check.h"
#include "game/shooting/auto_firing.h"
#include "support/temp_content.h"

namespace twinhand::testing {
namespace {

// A running level with both triggers, a firing gun whose controller has the bool "Fire", a
// finishing effect and the hands' shaking tweens.
class LevelEndTest : public FlowScene {
protected:
    LevelEndTest() {
        // The controller file and the content folder come first, so that they are in place before
        // an Animator refers to the controller by name.
        content.Write("animators/gun.json",
                      R"({"parameters": {"Fire": "bool"}, "states": [{"name": "Idle", "duration": 1, "loop": true}]})");
        w.UseContentFolder(content.path);
        Build(1);
        effect = &w.Spawn<ParticleEffect>("FinishEffect");
        manager->finishingLineEffect.emplace_back(effect);
        gun = &w.Spawn<AutoFiring>("Gun");
        gunAnim = &gun->Object().AddComponent<Animator>();
        gunAnim->controller = "gun";
        gun->gunAnim = gunAnim;
        finish = &w.Spawn<FinishingLine>("FinishingLine");
        fail = &w.Spawn<GameOverCheck>("FailTrigger");
        // Start must run before TapToPlay, because Start shows the start panel and would otherwise
        // undo the switch to the in-game one.
        w.Step(0.02f);
        manager->TapToPlay();
        gunAnim->SetBool("Fire", true);
        GameObject& rightHand = w->CreateObject("RightMesh");
        GameObject& leftHand = w->CreateObject("LeftMesh");
        // Both shaking tweens loop without end, so an inactive handle means they were stopped. The
        // third tween has no id and moves the same left hand, which shows that the ending picks
        // tweens by id and not by object.
        right = w.tweens->LocalMoveZ(rightHand, -0.8f, 0.1f).SetLoops(-1, LoopType::Yoyo).SetId("right");
        left = w.tweens->LocalMoveZ(leftHand, -0.8f, 0.1f).SetLoops(-1, LoopType::Yoyo).SetId("left");
        other = w.tweens->LocalMoveX(leftHand, 1, 10);
    }

    // Delivers a trigger contact from a new collider tagged tag to the trigger's object.
    void Touch(Component& trigger, const std::string& tag) {
        // Each call makes a new body and delivers the contact directly, so no physics step or
        // overlap is needed and repeated contacts are easy to stage.
        BoxCollider& body = w.Spawn<BoxCollider>(tag + "Body");
        body.Object().tag = tag;
        w->DeliverTriggerEnter(trigger.Object(), body);
    }
    [[nodiscard]] size_t FinishedEvents() const {
        size_t n = 0;
        // Filtering by name matters because TapToPlay in the constructor has already logged a
        // level_started event.
        for (const auto& e : w.analytics->events) n += e.event == "level_finished";
        return n;
    }

    TempContent content;
    ParticleEffect* effect = nullptr;
    AutoFiring* gun = nullptr;
    Animator* gunAnim = nullptr;
    FinishingLine* finish = nullptr;
    GameOverCheck* fail = nullptr;
    TweenHandle right, left, other;
};

TEST_F(LevelEndTest, ReachingTheFinishCompletesTheLevel) {
    Touch(*finish, "Finish");
    EXPECT_FALSE(gunAnim->GetBool("Fire"));
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_FALSE(state->levelStarted);
    EXPECT_TRUE(state->levelCompleted);
    EXPECT_EQ(ShownPanel(), kComplete);
    EXPECT_FALSE(right.IsActive());
    EXPECT_FALSE(left.IsActive());
    EXPECT_TRUE(other.IsActive());
    ASSERT_EQ(FinishedEvents(), 1u);
    EXPECT_TRUE(w.analytics->events.back().success);
}

TEST_F(LevelEndTest, AnEnemyAtTheFailTriggerFailsTheLevel) {
    Touch(*fail, "Enemy");
    EXPECT_FALSE(gunAnim->GetBool("Fire"));
    EXPECT_FALSE(state->levelStarted);
    EXPECT_TRUE(state->levelFailed);
    EXPECT_EQ(ShownPanel(), kFailed);
    EXPECT_FALSE(right.IsActive());
    EXPECT_FALSE(left.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(LevelEndTest, OtherTagsAreIgnored) {
    // Tags must match exactly, case included, and each trigger also ignores the tag that the other
    // one reacts to.
    for (const char* tag : {"Untagged", "Player", "finish", "Enemy"}) Touch(*finish, tag);
    for (const char* tag : {"Untagged", "Player", "enemy", "Finish"}) Touch(*fail, tag);
    EXPECT_TRUE(gunAnim->GetBool("Fire"));
    EXPECT_TRUE(state->levelStarted);
    EXPECT_EQ(ShownPanel(), kInGame);
    EXPECT_TRUE(right.IsActive());
    EXPECT_EQ(FinishedEvents(), 0u);
}

TEST_F(LevelEndTest, AFailAfterTheFinishWinsAndBothAreReported) {
    Touch(*finish, "Finish");
    Touch(*fail, "Enemy");
    EXPECT_TRUE(state->levelFailed);
    // The later ending replaces the earlier one in the level state, while analytics keeps both,
    // with the failure last.
    EXPECT_FALSE(state->levelCompleted);
    EXPECT_EQ(ShownPanel(), kFailed);
    ASSERT_EQ(FinishedEvents(), 2u);
    EXPECT_FALSE(w.analytics->events.back().success);
}

TEST_F(LevelEndTest, RepeatedContactsRepeatTheWholeSequence) {
    Touch(*fail, "Enemy");
    Touch(*fail, "Enemy");
    ASSERT_EQ(FinishedEvents(), 2u);
    // Index 0 holds level_started, so the two failures are at 1 and 2.
    EXPECT_FALSE(w.analytics->events[1].success);
    EXPECT_FALSE(w.analytics->events[2].success);
}

TEST_F(LevelEndTest, WithoutAGunControllerTheLevelStillEnds) {
    // Two stages of a missing gun are covered: first a gun without a controller, then no gun
    // object at all, with a frame run after its destruction.
    gun->gunAnim = nullptr;
    Touch(*finish, "Finish");
    EXPECT_TRUE(state->levelCompleted);
    EXPECT_TRUE(gunAnim->GetBool("Fire"));  // not the gun's controller any more
    w->Destroy(gun->Object());
    w.Step(0.02f);
    Touch(*fail, "Enemy");
    EXPECT_TRUE(state->levelFailed);
}

}  // namespace
}  // namespace twinhand::testing
