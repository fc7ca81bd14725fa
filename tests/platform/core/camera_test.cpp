/*
 * Checks a camera's screen mapping against its own inverse, its transform and its matrices, and
 * then which camera counts as the main one. The mapping tests move and turn the camera off the
 * origin, so a dropped position or rotation would show. Their expected values rest on a 540 by 960
 * screen and a 60 degree vertical field of view, neither of which is set here.
 */
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "support/test_world.h"

namespace twinhand::testing {
namespace {

float Gap(Vec3 a, Vec3 b) { return glm::distance(a, b); }

TEST(CameraTest, ScreenToWorldAtNearAndFarRoundTripsWithWorldToScreen) {
    TestWorld world;
    GameObject& o = world->CreateObject("Camera");
    o.transform.SetPosition(Vec3(1, 5, -10));
    o.transform.SetEulerAngles(Vec3(20, 90, 0));
    Camera& camera = o.AddComponent<Camera>();
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 100;

    // The screen centre lies on the view axis.
    const Vec3 onAxis = o.transform.Position() + o.transform.Forward() * 10.0f;
    // (270, 480) is half of 540 by 960, and depth runs along the view axis.
    EXPECT_LT(Gap(camera.ScreenToWorldPoint(Vec2(270, 480), 10), onAxis), 1e-4f);
    for (const Vec2 screen : {Vec2(0, 0), Vec2(540, 960), Vec2(100, 800), Vec2(270, 480)}) {
        for (const float depth : {camera.nearClipPlane, camera.farClipPlane}) {
            const Vec3 point = camera.ScreenToWorldPoint(screen, depth);
            const Vec3 back = camera.WorldToScreenPoint(point);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            // The tolerance scales with depth: 0.0003 at the near plane, 0.1 at the far one.
            EXPECT_NEAR(back.z, depth, 1e-3f * depth);
        }
    }
    // The top edge of the screen is fieldOfView / 2 above the axis; origin bottom left, x right.
    const auto inView = [&](Vec2 screen) {
        // Taking off the position and undoing the rotation leaves camera-local axes; at depth 1, x
        // and y are the tangents of the view angles.
        return glm::inverse(o.transform.Rotation()) * (camera.ScreenToWorldPoint(screen, 1) - o.transform.Position());
    };
    const Vec3 top = inView(Vec2(270, 960));
    EXPECT_NEAR(top.y, std::tan(glm::radians(30.0f)), 1e-4f);
    const Vec3 right = inView(Vec2(540, 480));
    // The width follows from the aspect: 0.577 * 0.5625, about 0.325.
    EXPECT_NEAR(right.x, std::tan(glm::radians(30.0f)) * 540.0f / 960.0f, 1e-4f);
}

TEST(CameraTest, MatricesAgreeWithTheScreenMapping) {
    TestWorld world;
    GameObject& o = world->CreateObject("Camera");
    o.transform.SetPosition(Vec3(0, 2, -3));
    o.transform.SetEulerAngles(Vec3(10, -30, 0));
    Camera& camera = o.AddComponent<Camera>();
    const Vec3 point = camera.ScreenToWorldPoint(Vec2(400, 300), 7);
    const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to pixels with y upwards: x 400 is ndc 0.481, y 300 is -0.375.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, 400, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, 300, 1e-2f);
}

TEST(CameraTest, MainIsTheFirstLiveTaggedCameraElseTheFirstLiveOne) {
    TestWorld world;
    Camera& plain = world->CreateObject("Plain").AddComponent<Camera>();
    GameObject& tagged = world->CreateObject("Tagged");
    tagged.tag = "MainCamera";
    Camera& main = tagged.AddComponent<Camera>();
    // The plain camera was created first, so only the tag can make the other win.
    EXPECT_EQ(Camera::Main(world.Get()), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(world.Get()), &plain);
    // Disabling the component rules a camera out just as deactivating its object does, both
    // without a step.
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world.Get()), nullptr);
}

}  // namespace
}  // namespace twinhand::testing
