// Pointer grab and hand turning, with a camera looking along +z and box colliders for the ray.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/player/gun_movement.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

constexpr float kEps = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The smallest turn between two rotations, in degrees. The absolute value is needed because q and
// -q are the same rotation, and the limit of 1 keeps rounding from pushing acos out of its range.
// For a quarter turn the dot product is 0.707, acos gives 45 degrees, and doubling gives 90.
float AngleBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class GunMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &w.Spawn<Camera>("Camera");
        camera->Object().tag = "MainCamera";
        camera->GetTransform().SetPosition({0, 5, -10});

        // The only one of the two boxes that may be grabbed, by its tag.
        hand = &Box("Grabbable", "Hand", {1, 2, 8});
        other = &Box("Crate", "Untagged", {-2, 2, 8});
        handRight = &w->CreateObject("HandRight");
        handRight->transform.SetPosition({2, 0, 5});

        grab = &w.Spawn<GunMovement>("Rig");
        // The rig's z is the depth a grabbed hand is brought to, so z = 5 returns in the expected
        // positions below.
        grab->GetTransform().SetPosition({0, 0, 5});
        grab->XClampValues = {-3, 3};
        grab->handRight = handRight;
    }

    GameObject& Box(const char* name, const char* tag, Vec3 position) {
        GameObject& o = w->CreateObject(name);
        o.tag = tag;
        o.transform.SetPosition(position);
        o.AddComponent<BoxCollider>();
        return o;
    }

    // Drops the depth and keeps the pixel position, which puts the pointer over the object's
    // centre.
    [[nodiscard]] Vec2 ScreenOf(const GameObject& o) const {
        return Vec2(camera->WorldToScreenPoint(o.transform.Position()));
    }

    // The pointer state is replaced as a whole before the step, so each frame sees exactly these
    // buttons. A press is passed with held set as well.
    void Frame(float dt, bool pressed, bool held, bool released, Vec2 at) {
        w->pointer = PointerState{pressed, held, released, at};
        w.Step(dt);
    }

    GameWorld w;
    Camera* camera = nullptr;
    GunMovement* grab = nullptr;
    GameObject *hand = nullptr, *other = nullptr, *handRight = nullptr;
};

TEST_F(GunMovementTest, GrabbedHandFollowsThePointerAtItsDepthUntilRelease) {
    const Vec2 at = ScreenOf(*hand);
    // At 1/30 s a single frame covers the whole way, from (1, 2, 8) to (1, 0, 5).
    Frame(1.0f / 30, true, true, false, at);
    ExpectNear(hand->transform.Position(), {1, 0, 5});  // height 0, the rig's depth, the same x

    const Vec2 dragged = at + Vec2(54, 0);
    // Measured after the first frame, when the hand has reached its new depth: 15 units from the
    // camera, from z = -10 to z = 5.
    const float depth = camera->WorldToScreenPoint(hand->transform.Position()).z;
    const Vec3 under = camera->ScreenToWorldPoint(dragged, depth);
    Frame(1.0f / 30, false, true, false, dragged);
    ExpectNear(hand->transform.Position(), {under.x, 0, 5});

    // The pointer jumps on in the release frame itself, and the hand must already ignore it.
    Frame(1.0f / 30, false, false, true, dragged + Vec2(80, 0));
    Frame(1.0f / 30, false, false, false, dragged + Vec2(160, 0));
    ExpectNear(hand->transform.Position(), {under.x, 0, 5});
    ExpectNear(other->transform.Position(), {-2, 2, 8});
}

TEST_F(GunMovementTest, GrabbedHandSettlesWithinAFewFramesAtHigherFrameRates) {
    const Vec2 at = ScreenOf(*hand);
    Frame(1.0f / 60, true, true, false, at);
    const Vec3 halfWay = hand->transform.Position();
    // Half the frame time covers half the way: y from 2 to 1, z from 8 to 6.5.
    EXPECT_NEAR(halfWay.y, 1, kEps);
    EXPECT_NEAR(halfWay.z, 6.5f, kEps);
    // Thirteen halvings in all leave 3 / 8192 of the depth gap, about 0.0004, which is within
    // kEps.
    for (int i = 0; i < 12; ++i) Frame(1.0f / 60, false, true, false, at);
    EXPECT_NEAR(hand->transform.Position().y, 0, kEps);
    EXPECT_NEAR(hand->transform.Position().z, 5, kEps);
}

struct MissCase {
    const char* what;
    bool onCrate;  // press on the untagged box, else on empty space
};

class GunMovementMissTest : public GunMovementTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(GunMovementMissTest, PressThatHitsNoHandGrabsNothing) {
    const Vec2 at = GetParam().onCrate ? ScreenOf(*other) : Vec2(500, 900);
    Frame(1.0f / 30, true, true, false, at);
    // Dragging on with the button held would move anything that had been grabbed by mistake.
    Frame(1.0f / 30, false, true, false, at + Vec2(100, 0));
    ExpectNear(hand->transform.Position(), {1, 2, 8});
    ExpectNear(other->transform.Position(), {-2, 2, 8});
}

INSTANTIATE_TEST_SUITE_P(Grab, GunMovementMissTest,
                         ::testing::Values(MissCase{"crate", true}, MissCase{"empty", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A second press without a release keeps the first hand: it slides under the pointer, while the
// hand actually pointed at stays put.
TEST_F(GunMovementTest, PressWhileHoldingCastsNoRay) {
    GameObject& second = Box("SecondHand", "Hand", {-2, 3, 8});
    Frame(1.0f / 30, true, true, false, ScreenOf(*hand));
    const Vec2 onSecond = ScreenOf(second);
    Frame(1.0f / 30, true, true, false, onSecond);
    ExpectNear(second.transform.Position(), {-2, 3, 8});
    const float depth = camera->WorldToScreenPoint({1, 0, 5}).z;
    EXPECT_NEAR(hand->transform.Position().x, camera->ScreenToWorldPoint(onSecond, depth).x, kEps);
}

TEST_F(GunMovementTest, RigIsClampedAndFacedByTheHandEveryFrame) {
    grab->GetTransform().SetPosition({7, 1, 5});
    // No button is down here, so clamping and facing do not depend on a grab.
    w.Step(0.1f);
    // Only x is limited, from 7 to 3; y and z pass through.
    ExpectNear(grab->GetTransform().Position(), {3, 1, 5});
    // From (2, 0, 5) the clamped rig lies straight along +x.
    EXPECT_LT(AngleBetween(handRight->transform.Rotation(), QuatFromEuler({0, 90, 0})), 0.1f);

    grab->GetTransform().SetPosition({-9, 1, 5});
    w.Step(0.05f);  // half way round by now
    ExpectNear(grab->GetTransform().Position(), {-3, 1, 5});
    // The new target lies along -x, 180 degrees from the old facing, so half way is 90 from
    // either. The check accepts a turn in either direction.
    EXPECT_NEAR(AngleBetween(handRight->transform.Rotation(), QuatFromEuler({0, 90, 0})), 90, 0.1f);
}

TEST_F(GunMovementTest, RigStraightAboveTheHandKeepsItsRotation) {
    const Quat turned = QuatFromEuler({0, 45, 0});
    handRight->transform.SetRotation(turned);
    // Directly below the rig, so the horizontal direction to it has no length and gives no facing.
    handRight->transform.SetPosition({0, -4, 5});
    w.Step(0.1f);
    const Quat q = handRight->transform.Rotation();
    // Has to be checked separately: with a NaN dot product std::min returns 1, AngleBetween gives
    // 0, and the next check would pass.
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    EXPECT_LT(AngleBetween(q, turned), 0.1f);
}

}  // namespace
}  // namespace twinhand
