// The steering hint: it goes after the first real drag of a running level and stays away in
// later levels once the player has steered.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "game/ui/steer_hint.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

class SteerHintTest : public ::testing::Test {
protected:
    // A level scene with the hint in it; run twice on one store to play two levels.
    void Load(bool levelRunning = true) {
        w = std::make_unique<GameWorld>();
        if (store) w->settings->SetInt(stored_keys::kSteerHintDone, store);
        level = &w->Spawn<LevelManager>("Level");
        level->levelStarted = levelRunning;
        group = &w->Spawn<CanvasGroup>("Hint");
        hint = &group->Object().AddComponent<SteerHint>();
        hint->group = group;
        w->Step(1.0f / 60);  // Start
    }

    // A pointer frame at x (window pixels of the default 540-wide screen: 2 reference pixels each).
    void Pointer(bool pressed, bool held, float x) {
        (*w)->pointer = PointerState{pressed, held, false, {x, 300}};
        w->Step(1.0f / 60);
    }

    int store = 0;
    std::unique_ptr<GameWorld> w;
    LevelManager* level = nullptr;
    CanvasGroup* group = nullptr;
    SteerHint* hint = nullptr;
};

TEST_F(SteerHintTest, ShortTravelKeepsItAndADragFadesItForGood) {
    Load();
    Pointer(true, true, 200);
    Pointer(false, true, 229);  // 58 reference pixels: a tap that wobbled
    EXPECT_TRUE(group->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(w->settings->GetInt(stored_keys::kSteerHintDone, 0), 0);

    Pointer(false, true, 170);  // 60 reference pixels to the left of the press
    EXPECT_EQ(w->settings->GetInt(stored_keys::kSteerHintDone, 0), 1);
    Pointer(false, true, 170);
    EXPECT_GT(group->alpha, 0.5f) << "it fades, it does not blink out";
    for (int i = 0; i < 40; ++i) Pointer(false, false, 170);
    EXPECT_FALSE(group->Object().ActiveSelf());

    store = w->settings->GetInt(stored_keys::kSteerHintDone, 0);
    Load();  // the next level
    EXPECT_FALSE(group->Object().ActiveSelf());
}

TEST_F(SteerHintTest, DragsBeforeTheLevelRunsDoNotCount) {
    Load(false);
    Pointer(true, true, 100);
    Pointer(false, true, 400);
    EXPECT_TRUE(group->Object().ActiveSelf());
    EXPECT_EQ(w->settings->GetInt(stored_keys::kSteerHintDone, 0), 0);
}

}  // namespace
}  // namespace twinhand
