// The punch of a kill: the effect's Impact shakes the picture (not the camera), lights the
// screen flash and counts the kill; both looks fade to nothing on their own.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/screen_shake.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/impact.h"
#include "game/ui/kill_counter.h"
#include "game/ui/screen_flash.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;
constexpr float kFrame = 1.0f / 60;

class ImpactTest : public ::testing::Test {
protected:
    ImpactTest() {
        camera = &w.Spawn<Camera>("Main Camera");
        camera->Object().tag = "MainCamera";
        shake = &camera->Object().AddComponent<ScreenShake>();
        image = &w.Spawn<Image>("Flash");
        flash = &image->Object().AddComponent<ScreenFlash>();
        label = &w.Spawn<Text>("Kills");
        counter = &label->Object().AddComponent<KillCounter>();
        counter->label = label;
        w.Step(kFrame);
    }

    // An effect object made now, as a death burst is, with the given impact.
    void Burst(bool countsKill, float shakeStrength = 0.5f, float flashOpacity = 0.1f) {
        GameObject& fx = w->CreateObject("Burst");
        fx.SetActive(false);
        Impact& impact = fx.AddComponent<Impact>();
        impact.countsKill = countsKill;
        impact.shake = shakeStrength;
        impact.flash = flashOpacity;
        fx.SetActive(true);
    }

    GameWorld w;
    Camera* camera = nullptr;
    ScreenShake* shake = nullptr;
    Image* image = nullptr;
    ScreenFlash* flash = nullptr;
    Text* label = nullptr;
    KillCounter* counter = nullptr;
};

TEST_F(ImpactTest, AKillShakesFlashesAndCountsThenTheLooksSettle) {
    const Mat4 cameraBefore = camera->ViewMatrix();
    EXPECT_EQ(label->text, "0");
    Burst(true);
    w.Step(kFrame);
    EXPECT_EQ(label->text, "1");
    EXPECT_GT(image->color.a, 0.05f);
    EXPECT_LE(image->color.a, 0.1f);
    const double now = w->time.time;
    EXPECT_GT(shake->Strength(now), 0);
    EXPECT_NE(shake->ViewOffset(now), Mat4(1));
    EXPECT_EQ(camera->ViewMatrix(), cameraBefore) << "only the picture moves, never the camera";

    w.Step(kFrame, 12);  // 0.2 s
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(shake->Strength(w->time.time), 0);
    EXPECT_EQ(shake->ViewOffset(w->time.time), Mat4(1));
    w.Step(kFrame, 30);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1) << "the count's pop eases back";

    Burst(false);  // a clone's burst: punch, no kill
    w.Step(kFrame);
    EXPECT_EQ(counter->kills, 1);
}

TEST_F(ImpactTest, TheShakeStaysSmallAndAWeakerKickDoesNotRestartAStrongerOne) {
    // The move never passes amplitude, however often kills come.
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        if (i % 3 == 0) Burst(true, 1, 0);
        w.Step(kFrame);
        const Mat4 m = shake->ViewOffset(w->time.time);
        largest = std::max(largest, std::hypot(m[3][0], m[3][1]));
    }
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, shake->amplitude * 1.25f);

    w.Step(kFrame, 30);
    shake->Kick(w->time.time, 1);
    const double strongAt = shake->kickedAt;
    w.Step(kFrame);
    shake->Kick(w->time.time, 0.2f);
    EXPECT_EQ(shake->kickedAt, strongAt);
    EXPECT_FLOAT_EQ(shake->strength, 1);
}

}  // namespace
}  // namespace twinhand
