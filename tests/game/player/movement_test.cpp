// Hand steering: the drag of the gun hand, the free hand's return, arm turning, bounds and the
// hand shake, in a two-hand rig built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/screen.h"
#include "game/flow/level_manager.h"
#include "game/player/movement.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

// Steps a Movement component through single frames and checks where it leaves two hands, their
// arms and their inner meshes. The fixture starts with the gun in the right hand and the level
// running; a test changes that state, sets the pointer through Frame or steps without touching it,
// then reads transforms, flags and tweens. Within one frame the hands must move first, the gun
// hand is then clamped, and the arms turn last, because the arm tests expect directions to the
// final hand positions.
constexpr float kEps = 1e-4f;

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A phone-sized screen: one window pixel is one reference-canvas pixel.
        screen = &w->Add(std::make_unique<Screen>());
        screen->size = {1080, 1920};
        level = &w.Spawn<LevelManager>("Level");
        level->levelStarted = true;
        right = &Make("RightHand", {2, 0, 0});
        left = &Make("LeftHand", {-2, 0, 0});
        rightArm = &Make("RightArm", {2, 0, -3});
        leftArm = &Make("LeftArm", {-2, 0, -3});
        rightInner = &Make("RightInner", {0, 0, 0}, &right->transform);
        leftInner = &Make("LeftInner", {0, 0, 0}, &left->transform);
        homeRight = &Make("HomeRight", {2, 0, 0});
        homeLeft = &Make("HomeLeft", {-2, 0, 0});

        move = &w.Spawn<Movement>("Hands");
        move->rightHand = right;
        move->leftHand = left;
        move->rightHandMesh = rightArm;
        move->leftHandMesh = leftArm;
        move->rightHandMeshh = rightInner;
        move->leftHandMeshh = leftInner;
        move->startPosRight = homeRight;
        move->startPosLeft = homeLeft;
        // Wide enough that the default range never cuts a drag short: the longest one that relies
        // on it ends at x = 4.75. Tests about the bounds set their own range.
        move->RightHand_XClampValues = {-10, 10};
        move->LeftHand_XClampValues = {-10, 10};
        move->ChangeHandToRight = true;
    }

    // The position is local to the parent, so the inner meshes start exactly on their hands;
    // without a parent it is the world position.
    GameObject& Make(const char* name, Vec3 position, Transform* parent = nullptr) {
        GameObject& o = w->CreateObject(name, parent);
        o.transform.SetLocalPosition(position);
        return o;
    }

    // One frame with the pointer as given (no pointer source: the state stays as set).
    void Frame(float dt, bool pressed, bool held, float x) {
        // Only x varies, in window pixels. The state stays set after the step, so travel is the
        // difference between the x values of successive calls.
        w->pointer = PointerState{pressed, held, false, {x, 400}};
        w.Step(dt);
    }

    // The two gun flags change as a pair so that one hand holds the gun. Clearing startShakeLeft
    // lets a shake begin in the left hand, as the component sets such a flag once it has started
    // one.
    void GiveGunToLeft() {
        move->ChangeHandToRight = false;
        move->changeHandToLeft = true;
        move->startShakeLeft = false;
    }

    GameWorld w;
    Screen* screen = nullptr;
    LevelManager* level = nullptr;
    Movement* move = nullptr;
    GameObject *right = nullptr, *left = nullptr, *rightArm = nullptr, *leftArm = nullptr;
    GameObject *rightInner = nullptr, *leftInner = nullptr, *homeRight = nullptr, *homeLeft = nullptr;
};

// ---- drag ----

struct DragCase {
    // Chooses both the dragged hand and, through GiveGunToLeft, the flags; the same shift is
    // expected on either side.
    bool gunInLeft;
    float dt;
    float screenWidth;
    float expectedShift;  // 100 px × (1080 / screenWidth) × dt × 0.5
};

class MovementDragTest : public MovementTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MovementDragTest, PressFrameMovesNothingThenDragScalesWithFrameStep) {
    const DragCase c = GetParam();
    if (c.gunInLeft) GiveGunToLeft();
    // The height follows at 16:9, so only the scale changes: at width 540 each window pixel counts
    // as two canvas pixels, at 2160 as half a pixel.
    screen->size = {c.screenWidth, c.screenWidth * 16 / 9};
    GameObject& gunHand = c.gunInLeft ? *left : *right;
    const Vec3 start = gunHand.transform.LocalPosition();

    // The pointer lands at 200, far from the recorded origin. Without the rule for press frames
    // the hand would jump by that whole distance; here 200 only becomes the start of the next
    // frame's 100 pixels.
    Frame(c.dt, true, true, 200);
    EXPECT_NEAR(gunHand.transform.LocalPosition().x, start.x, kEps) << "the press frame measures no travel";

    Frame(c.dt, false, true, 300);
    const Vec3 after = gunHand.transform.LocalPosition();
    // The tolerance is wider than kEps because the expected shifts are rounded to four decimals,
    // such as 0.8333 for 100 × 1/60 × 0.5.
    EXPECT_NEAR(after.x - start.x, c.expectedShift, 1e-3f);
    EXPECT_FLOAT_EQ(after.y, start.y);
    EXPECT_FLOAT_EQ(after.z, start.z);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, MovementDragTest,
    ::testing::Values(DragCase{false, 1.0f / 60, 1080, 0.8333f}, DragCase{false, 1.0f / 30, 1080, 1.6667f},
                      DragCase{true, 1.0f / 60, 1080, 0.8333f}, DragCase{true, 1.0f / 30, 1080, 1.6667f},
                      // half as many window pixels span the same part of a narrower screen
                      DragCase{false, 1.0f / 60, 540, 1.6667f}, DragCase{true, 1.0f / 60, 2160, 0.4167f}));

TEST_F(MovementTest, OnlyTheGunHandIsDragged) {
    Frame(0.05f, true, true, 200);
    Frame(0.05f, false, true, 260);
    // 60 pixels × 0.05 × 0.5 gives 1.5, so the gun hand ends at 3.5 while the free hand rests at
    // home.
    EXPECT_NEAR(right->transform.LocalPosition().x, 2 + 60 * 0.05f * 0.5f, kEps);
    EXPECT_NEAR(left->transform.LocalPosition().x, -2, kEps);
}

TEST_F(MovementTest, NoDragWhileTheLevelIsNotRunning) {
    level->levelStarted = false;
    Frame(0.05f, true, true, 100);
    Frame(0.05f, false, true, 200);
    EXPECT_NEAR(right->transform.LocalPosition().x, 2, kEps);
}

TEST_F(MovementTest, HeldPointerAtLevelStartMeasuresFromTheLastRunningPosition) {
    // The recorded position is only refreshed while the level runs: in a fresh scene it is the
    // origin, so the first running frame travels the whole way from x = 0.
    level->levelStarted = false;
    Frame(0.05f, true, true, 100);
    Frame(0.05f, false, true, 100);
    level->levelStarted = true;
    // Measured from the previous frame's 100, the travel would be 10 pixels and the shift 0.25;
    // measured from 0 it is 110 pixels and 2.75, which puts the hand at 4.75.
    Frame(0.05f, false, true, 110);
    EXPECT_NEAR(right->transform.LocalPosition().x, 2 + 110 * 0.05f * 0.5f, kEps);
}

TEST_F(MovementTest, ReleasedPointerMovesNothing) {
    Frame(0.05f, true, true, 100);
    // The 200 pixels of travel would shift the hand by 5 if held were ignored.
    Frame(0.05f, false, false, 300);
    EXPECT_NEAR(right->transform.LocalPosition().x, 2, kEps);
}

// ---- bounds ----

TEST_F(MovementTest, PushPastTheBoundIsUndoneEveryFrame) {
    // Each 100 pixel push is worth 2.5 units, so the hand would reach 4.5 in the first frame and
    // 5.5 in the next, and is put back to 3 each time. The nonzero y and z show that clamping
    // touches x alone.
    move->RightHand_XClampValues = {1, 3};
    right->transform.SetLocalPosition({2, 0.5f, 0.25f});
    Frame(0.05f, true, true, 100);
    for (float x : {200.0f, 300.0f, 400.0f}) {
        Frame(0.05f, false, true, x);
        const Vec3 p = right->transform.LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 3);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_FLOAT_EQ(p.z, 0.25f);
    }
    // The pull starts from 3, not from a stored overshoot: 2400 pixels to the left are worth 60
    // units, which the lower bound stops at 1.
    Frame(0.05f, false, true, -2000);
    EXPECT_FLOAT_EQ(right->transform.LocalPosition().x, 1);
}

TEST_F(MovementTest, BoundsHoldWhetherTheLevelRunsOrNot) {
    level->levelStarted = false;
    move->RightHand_XClampValues = {1, 3};
    move->LeftHand_XClampValues = {-1, 1};
    right->transform.SetLocalPosition({7, 0, 0});
    // Outside its own range on purpose. With the level stopped the hand is not drawn home either,
    // so a changed x could come only from clamping.
    left->transform.SetLocalPosition({-7, 0, 0});
    w.Step(0.05f);
    EXPECT_FLOAT_EQ(right->transform.LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(left->transform.LocalPosition().x, -7) << "the free hand is not clamped";
}

// ---- the free hand ----

struct HomeCase {
    // The cases fit 1 - 20 × dt, held at 0: a step of 0.025 leaves half the way, 0.05 none.
    // Without that floor a step of 0.1 would give -1 and carry the hand past its rest position.
    float dt;
    float remaining;  // fraction of the way still to go after one frame
};

class MovementHomeTest : public MovementTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(MovementHomeTest, FreeHandIsDrawnTowardsItsRestPosition) {
    const HomeCase c = GetParam();
    left->transform.SetPosition({-6, 2, 4});
    w.Step(c.dt);
    // For a step of 0.025 the hand stops half way, at (-4, 1, 2); all three axes are drawn home,
    // not just x.
    const Vec3 expected = Vec3{-2, 0, 0} + (Vec3{-6, 2, 4} - Vec3{-2, 0, 0}) * c.remaining;
    const Vec3 p = left->transform.Position();
    EXPECT_NEAR(p.x, expected.x, kEps);
    EXPECT_NEAR(p.y, expected.y, kEps);
    EXPECT_NEAR(p.z, expected.z, kEps);
}

INSTANTIATE_TEST_SUITE_P(Hands, MovementHomeTest,
                         ::testing::Values(HomeCase{0.025f, 0.5f}, HomeCase{0.05f, 0}, HomeCase{0.1f, 0}));

TEST_F(MovementTest, HandOverSwapsWhichHandIsDrawnHome) {
    GiveGunToLeft();
    left->transform.SetPosition({-6, 0, 0});
    right->transform.SetPosition({6, 0, 0});
    w.Step(0.05f);
    EXPECT_NEAR(right->transform.Position().x, 2, kEps);
    // The gun hand keeps its place even though it is 4 units from its rest position.
    EXPECT_NEAR(left->transform.Position().x, -6, kEps);
}

TEST_F(MovementTest, FreeHandStaysPutWhileTheLevelIsNotRunning) {
    level->levelStarted = false;
    left->transform.SetPosition({-6, 0, 0});
    w.Step(0.05f);
    EXPECT_NEAR(left->transform.Position().x, -6, kEps);
}

// ---- arm turning ----

float AngleBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product just above 1, where acos gives NaN, hence the minimum. Near 1 a single
    // float step already reads as about 0.04 degrees, so the tests allow 0.1.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(MovementTest, ArmsPointAtTheirHandsAfterAFrameOfTenthSecond) {
    // Hands straight to the side of their arms: both arms face +x / -x horizontally.
    right->transform.SetPosition({5, 3, -3});
    // The rest position is moved rather than the hand: a 0.1 s frame takes the free hand all the
    // way home before its arm turns. The heights differ by 3 on both sides to show that the arms
    // turn only about the vertical.
    homeLeft->transform.SetPosition({-5, -3, -3});
    w.Step(0.1f);
    EXPECT_LT(AngleBetween(rightArm->transform.Rotation(), QuatFromEuler({0, 90, 0})), 0.1f);
    EXPECT_LT(AngleBetween(leftArm->transform.Rotation(), QuatFromEuler({0, -90, 0})), 0.1f);
}

TEST_F(MovementTest, GunArmTurnsAfterTheFrameEvenWhenTheLevelIsNotRunning) {
    level->levelStarted = false;
    right->transform.SetPosition({5, 0, -3});
    left->transform.SetPosition({-5, 0, -3});
    w.Step(0.1f);
    EXPECT_LT(AngleBetween(rightArm->transform.Rotation(), QuatFromEuler({0, 90, 0})), 0.1f);
    EXPECT_LT(AngleBetween(leftArm->transform.Rotation(), Quat(1, 0, 0, 0)), 0.1f) << "free arm turns only in play";
}

TEST_F(MovementTest, GunArmPointsAtTheClampedHand) {
    // Pushed to x = 12 by the drag, the hand is clamped back to 2 (straight in front of its arm)
    // before the arm is turned.
    move->RightHand_XClampValues = {-10, 2};
    // Aimed at the unclamped x = 12, the arm would end about 73 degrees to the side, since the
    // offset from it would be 10 across and 3 ahead.
    rightArm->transform.SetRotation(QuatFromEuler({0, 60, 0}));
    Frame(0.1f, true, true, 0);
    Frame(0.1f, false, true, 200);
    EXPECT_FLOAT_EQ(right->transform.Position().x, 2);
    EXPECT_LT(AngleBetween(rightArm->transform.Rotation(), Quat(1, 0, 0, 0)), 0.1f);
}

TEST_F(MovementTest, HandStraightAboveItsArmKeepsTheArmRotation) {
    const Quat turned = QuatFromEuler({0, 30, 0});
    rightArm->transform.SetRotation(turned);
    // Seen from above, hand and arm coincide, so there is no horizontal direction to turn to.
    // Normalising that zero vector would put NaN into the rotation; the arm must keep its 30
    // degrees instead.
    right->transform.SetPosition({2, 5, -3});
    w.Step(0.1f);
    const Quat q = rightArm->transform.Rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_LT(AngleBetween(q, turned), 0.1f);
}

// ---- hand shake ----

TEST_F(MovementTest, NoShakeTweensWhenShakeIsOff) {
    // A tween carrying the other hand's id must survive: nothing is killed either.
    w.tweens->LocalMoveZ(*leftInner, -0.8f, 0.1f).SetLoops(-1, LoopType::Yoyo).SetId("left");
    // Ten frames last longer than one 0.1 s leg, but the tween loops without end, so a count of
    // one means that it was neither killed nor joined by another.
    w.Step(1.0f / 60, 10);
    EXPECT_EQ(w.tweens->ActiveCount(), 1);
    EXPECT_FLOAT_EQ(rightInner->transform.LocalPosition().z, 0);
    EXPECT_EQ(w.tweens->Kill("left"), 1);
}

TEST_F(MovementTest, ShakeStartsOncePerHandOver) {
    move->wantToShakeHand = true;
    w.Step(0.05f);
    EXPECT_TRUE(move->startShakeRight);
    EXPECT_EQ(w.tweens->ActiveCount(), 2);  // the shake and the free mesh's settle
    EXPECT_NEAR(rightInner->transform.LocalPosition().z, -0.4f, kEps) << "linear, half of the first 0.1 s leg";

    w.Step(0.05f, 4);  // at 0.25 s: the settle is done, the yoyo is half way back from -0.8
    EXPECT_EQ(w.tweens->ActiveCount(), 1) << "no new tween on later frames";
    // 0.25 s is two and a half legs of the yoyo: -0.8 at 0.1 s, 0 at 0.2 s, then -0.4 again.
    EXPECT_NEAR(rightInner->transform.LocalPosition().z, -0.4f, 1e-3f);
    EXPECT_NEAR(leftInner->transform.LocalPosition().z, -0.45f, kEps);
    EXPECT_EQ(w.tweens->Kill("right"), 1);
}

TEST_F(MovementTest, ShakeMovesToTheReceivingHandAndKillsTheOtherOne) {
    move->wantToShakeHand = true;
    // 0.2 s is enough for the left mesh to settle at -0.45, so its shake starts there and is at
    // (-0.45 - 0.8) / 2 = -0.625 after half a leg.
    w.Step(0.05f, 4);
    GiveGunToLeft();
    w.Step(0.05f);
    EXPECT_TRUE(move->startShakeLeft);
    // From its rest depth, linearly half way to the shake depth.
    EXPECT_NEAR(leftInner->transform.LocalPosition().z, -0.625f, 1e-3f);
    w.Step(0.05f, 3);
    EXPECT_NEAR(rightInner->transform.LocalPosition().z, -0.45f, kEps) << "right mesh settled at rest depth";
    // The count returned by Kill tells whether an endless shake is still running; one left alive
    // would keep moving the mesh away from its rest depth.
    EXPECT_EQ(w.tweens->Kill("right"), 0) << "the right shake was killed by the hand-over";
    EXPECT_EQ(w.tweens->Kill("left"), 1);
}

TEST_F(MovementTest, ShakeIsNotStartedWhileTheLevelIsNotRunning) {
    move->wantToShakeHand = true;
    level->levelStarted = false;
    w.Step(0.05f, 3);
    // The flag must stay clear along with the tweens, as a set flag would mark the shake as
    // already started.
    EXPECT_FALSE(move->startShakeRight);
    EXPECT_EQ(w.tweens->ActiveCount(), 0);
}

}  // namespace
}  // namespace twinhand
