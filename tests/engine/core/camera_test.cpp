#include <gtest/gtest.h>

#include "engine/core/camera.h"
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
    EXPECT_LT(Gap(camera.ScreenToWorldPoint(Vec2(270, 480), 10), onAxis), 1e-4f);
    for (const Vec2 screen : {Vec2(0, 0), Vec2(540, 960), Vec2(100, 800), Vec2(270, 480)}) {
        for (const float depth : {camera.nearClipPlane, camera.farClipPlane}) {
            const Vec3 point = camera.ScreenToWorldPoint(screen, depth);
            const Vec3 back = camera.WorldToScreenPoint(point);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            EXPECT_NEAR(back.z, depth, 1e-3f * depth);
        }
    }
    // The top edge of the screen is fieldOfView / 2 above the axis; origin bottom left, x right.
    const auto inView = [&](Vec2 screen) {
        return glm::inverse(o.transform.Rotation()) * (camera.ScreenToWorldPoint(screen, 1) - o.transform.Position());
    };
    const Vec3 top = inView(Vec2(270, 960));
    EXPECT_NEAR(top.y, std::tan(glm::radians(30.0f)), 1e-4f);
    const Vec3 right = inView(Vec2(540, 480));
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
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, 400, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, 300, 1e-2f);
}

// Phones narrower than 9:16 see as far to the sides and as far down as a 9:16 screen (their extra
// height is added at the top); a screen held sideways sees a band of the 9:16 picture, larger;
// the screen mapping and the matrices agree on every screen. With the rig's camera (70 degrees,
// 24 down, 6.6 behind and 3.8 above the hands) the hands' widest reach (2.8, plus half a hand)
// stays in the picture on each, no higher up the screen than on 9:16, and inside the play column.
TEST(CameraTest, NarrowScreensKeepTheSidesAndTheBottomOfANineBySixteenView) {
    TestWorld world;
    GameObject& o = world->CreateObject("Camera");
    o.transform.SetPosition(Vec3(0, 4.6f, -6.6f));
    o.transform.SetEulerAngles(Vec3(24, 0, 0));
    Camera& camera = o.AddComponent<Camera>();
    camera.fieldOfView = 70;
    camera.pixelSize = {540, 960};
    const Camera::Extent reference = camera.ViewExtent();
    const float handHeight =
        camera.WorldToScreenPoint(Vec3(2.95f, 0.8f, 1.3f)).y / 960;  // of the screen, from the bottom
    for (const Vec2 screen : {Vec2(360, 800), Vec2(412, 915), Vec2(390, 844), Vec2(1080, 1920), Vec2(768, 1024),
                              Vec2(852, 393), Vec2(1920, 1080)}) {
        camera.pixelSize = screen;
        const Camera::Extent e = camera.ViewExtent();
        const bool narrow = screen.x / screen.y < 9.0f / 16.0f - 1e-4f;
        const bool sideways = screen.x > screen.y;
        if (sideways) {
            // The band from 0.3 to 0.95 of the 9:16 picture's height: everything 1.5 times as large.
            const float height = reference.top - reference.bottom;
            EXPECT_NEAR(e.bottom, reference.bottom + 0.3f * height, 1e-5f) << screen.x << "x" << screen.y;
            EXPECT_NEAR(e.top, reference.bottom + 0.95f * height, 1e-5f) << screen.x << "x" << screen.y;
        } else {
            EXPECT_NEAR(e.bottom, reference.bottom, 1e-5f) << screen.x << "x" << screen.y;
        }
        if (narrow) {
            EXPECT_NEAR(e.right, reference.right, 1e-5f) << screen.x << "x" << screen.y;
        }
        EXPECT_GE(e.right, reference.right - 1e-5f) << screen.x << "x" << screen.y;
        // The play column shows the 9:16 screen's sides.
        const float column = Camera::PlayColumnWidth(screen);
        EXPECT_NEAR(column / screen.x, reference.right / e.right, 1e-4f) << screen.x << "x" << screen.y;
        EXPECT_NEAR((e.right - e.left) / (e.top - e.bottom), screen.x / screen.y, 1e-4f) << "undistorted";
        const Vec3 point = camera.ScreenToWorldPoint(Vec2(0.8f, 0.3f) * screen, 7);
        const Vec3 back = camera.WorldToScreenPoint(point);
        EXPECT_NEAR(back.x, 0.8f * screen.x, 1e-2f);
        EXPECT_NEAR(back.y, 0.3f * screen.y, 1e-2f);
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(point, 1);
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, 0.8f, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, 0.3f, 1e-4f);
        for (const float side : {-2.95f, 2.95f}) {
            const Vec3 hand = camera.WorldToScreenPoint(Vec3(side, 0.8f, 1.3f));
            EXPECT_GT(hand.x, (screen.x - column) / 2) << screen.x << "x" << screen.y;
            EXPECT_LT(hand.x, (screen.x + column) / 2) << screen.x << "x" << screen.y;
            EXPECT_LE(hand.y, handHeight * screen.y + 0.5f)
                << "the hands sit as low on " << screen.x << "x" << screen.y;
        }
    }
}

TEST(CameraTest, MainIsTheFirstLiveTaggedCameraElseTheFirstLiveOne) {
    TestWorld world;
    Camera& plain = world->CreateObject("Plain").AddComponent<Camera>();
    GameObject& tagged = world->CreateObject("Tagged");
    tagged.tag = "MainCamera";
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world.Get()), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(world.Get()), &plain);
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world.Get()), nullptr);
}

}  // namespace
}  // namespace twinhand::testing
