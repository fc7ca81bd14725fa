/*
 * Drives a button's press, release and idle scale animations one frame at a time and compares its
 * local scale with the expected course. Build sets the switches and sizes, then steps one frame,
 * so a test starts with the component already running. The test sends presses and releases, steps
 * the world and reads the result through Scale and DistanceTo, which follow the button built last.
 */
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/ui/button_animation.h"
#include "menu_scene.h"

namespace twinhand::testing {
namespace {

constexpr Vec3 kRest{1, 1, 1};
constexpr Vec3 kPressed{0.9f, 0.9f, 0.9f};

// A button element of scale 1 carrying the animation (buttonGO unset: its own element).
class ButtonAnimationTest : public MenuScene {
protected:
    ButtonAnimation& Build(bool sizeAnimate, bool wave) {
        anim = &w.Spawn<RectTransform>("Button").Object().AddComponent<ButtonAnimation>();
        anim->sizeAnimate = sizeAnimate;
        anim->wave = wave;
        anim->startSize = kRest;
        anim->clickedSize = kPressed;
        w.Step(kFrame);
        return *anim;
    }
    [[nodiscard]] Vec3 Scale() const { return anim->GetTransform().LocalScale(); }
    [[nodiscard]] float DistanceTo(Vec3 v) const { return glm::distance(Scale(), v); }
    // Steps until a release has ended and set the pulse running again (at most a second).
    void RunUntilPulsing() {
        // The loop also ends after 60 frames without a pulse, and says nothing about it, so
        // callers check animating themselves afterwards.
        for (int frame = 0; frame < 60 && !anim->animating; ++frame) w.Step(kFrame);
    }

    ButtonAnimation* anim = nullptr;
};

TEST_F(ButtonAnimationTest, WithoutAnimationsAPressAndAReleaseSetTheScaleAtOnce) {
    Build(false, false);
    EXPECT_TRUE(w->Invoke(*anim, "SetButtonClicked", true));
    EXPECT_EQ(Scale(), kPressed);
    EXPECT_TRUE(w->Invoke(*anim, "SetButtonClicked", false));
    EXPECT_EQ(Scale(), kRest);
}

TEST_F(ButtonAnimationTest, AtRestTheButtonBreathesAroundItsScale) {
    Build(true, false);
    float largest = 0, smallest = 2;
    for (int frame = 0; frame < 400; ++frame) {  // a little more than one period of 2 pi s
        w.Step(kFrame);
        // The frame advances angle after using it, so the scale on show belongs to the angle one
        // frame earlier. When that earlier angle is pi / 2, the scale is 1.1.
        EXPECT_NEAR(Scale().x, 1 + std::sin(anim->angle - kFrame) * 0.1f, 1e-5f);
        EXPECT_EQ(anim->currentSize, Scale());
        largest = std::max(largest, Scale().x);
        smallest = std::min(smallest, Scale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 1e-3f);
    EXPECT_NEAR(smallest, 0.9f, 1e-3f);
}

TEST_F(ButtonAnimationTest, APressPausesThePulseAndAReleaseReturnsAndResumesIt) {
    Build(true, false);
    w.Step(kFrame, 30);
    const Vec3 atPress = Scale();
    const float phase = anim->angle;
    anim->SetButtonClicked(true);
    EXPECT_FALSE(anim->animating);
    w.Step(kFrame, 12);
    EXPECT_GT(DistanceTo(kPressed), 0.01f);  // about 1 scale unit per second: 0.2 per axis
    w.Run(0.4f, kFrame);
    EXPECT_LT(DistanceTo(kPressed), 0.01f);
    EXPECT_FLOAT_EQ(anim->angle, phase);

    anim->SetButtonClicked(false);
    RunUntilPulsing();
    EXPECT_TRUE(anim->animating);
    // The release returns to the scale held at the press, about 1.05 after these 31 frames, and
    // not to startSize. The kept angle belongs to that scale, so the pulse goes on without a jump.
    EXPECT_LT(DistanceTo(atPress), 0.01f);
    w.Step(kFrame);
    EXPECT_GT(anim->angle, phase);
    EXPECT_NEAR(Scale().x, 1 + std::sin(anim->angle - kFrame) * 0.1f, 1e-5f);
}

TEST_F(ButtonAnimationTest, TheLatestEventWins) {
    struct Case {
        const char* name;
        int pressFrames;    // frames the press animation runs before the release
        int releaseFrames;  // frames the release runs before a second press (-1: none)
    };
    const Case cases[] = {{"quick tap", 2, -1}, {"press during release", 40, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(true, false);
        w.Step(kFrame, 20);
        // Sampled before the first press. A second press during the release must not take the
        // half-returned scale as the new resting one, or the last distance check fails.
        const Vec3 rest = Scale();
        anim->SetButtonClicked(true);
        w.Step(kFrame, c.pressFrames);
        anim->SetButtonClicked(false);
        if (c.releaseFrames >= 0) {
            w.Step(kFrame, c.releaseFrames);
            anim->SetButtonClicked(true);
            w.Run(0.5f, kFrame);
            EXPECT_LT(DistanceTo(kPressed), 0.01f);
            EXPECT_FALSE(anim->animating);
            anim->SetButtonClicked(false);
        }
        RunUntilPulsing();
        EXPECT_TRUE(anim->animating);
        EXPECT_LT(DistanceTo(rest), 0.01f);
        w->Destroy(anim->Object());
    }
}

TEST_F(ButtonAnimationTest, TheFollowEasesTheOwnScaleUniformlyTowardsItsTarget) {
    Build(false, true);
    anim->clickedSize = Vec3{0.5f, 0.7f, 0.9f};  // only x counts
    anim->LerpButtonClicked(true);
    const float before = Scale().x;
    w.Step(kFrame);
    // A frame removes 2 * kFrame of the remaining distance. At 60 frames per second a scale of 1
    // loses a thirtieth of 0.5 and becomes about 0.983.
    EXPECT_NEAR(Scale().x - 0.5f, (before - 0.5f) * (1 - 2 * kFrame), 1e-5f);
    w.Run(5, kFrame);
    EXPECT_NEAR(Scale().x, 0.5f, 1e-3f);
    EXPECT_EQ(Scale().y, Scale().x);
    EXPECT_EQ(Scale().z, Scale().x);
    anim->LerpButtonClicked(false);
    w.Run(5, kFrame);
    EXPECT_NEAR(Scale().y, 1, 1e-3f);
}

}  // namespace
}  // namespace twinhand::testing
