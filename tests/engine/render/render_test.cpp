/*
 * Draws small scenes through the real renderer and judges them by the pixels read back or by the
 * counts of the last frame. A test builds its objects in the fixture's world, calls Capture, which
 * refreshes the shared pixels, and reads single colours with Pixel; whatever is compared later has
 * to be copied out before the next Capture. Many tests take a reference picture first, change one
 * thing and capture again, so the expected colour comes from the same scene and not from a fixed
 * value.
 */
#include <stb/stb_image.h>

#include "engine/render/hit_flash.h"
#include "engine/render/mesh_parts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "gl_fixture.h"

namespace twinhand::testing {
namespace {

class RenderTest : public GlTest {
protected:
    // The returned component leads to its object too, so a test can later scale, hide or reparent
    // the mesh through it.
    MeshRenderer& AddMesh(MeshKind kind, Vec3 position, Color color) {
        GameObject& o = ui->CreateObject("Mesh");
        o.transform.SetPosition(position);
        auto& m = o.AddComponent<MeshRenderer>();
        m.mesh = kind;
        m.color = color;
        return m;
    }
    // Pixels of two pictures whose colours differ by more than rounding.
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int count = 0;
        // Steps by whole RGBA pixels and ignores alpha. The bytes are widened to int before the
        // subtraction, so 3 - 5 gives -2 and counts as the same, while 3 - 6 does not. The shorter
        // picture ends the count.
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k) same = same && std::abs(a[i + k] - b[i + k]) <= 2;
            count += same ? 0 : 1;
        }
        return count;
    }
    // A full-canvas image of colour under parent.
    Image& AddCover(Color color, GameObject* parent = nullptr) {
        // Anchors at opposite corners of the parent with a zero size stretch the rect over all of
        // it.
        auto& image =
            ui.Element("cover", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent).Object().AddComponent<Image>();
        image.color = color;
        return image;
    }
};

TEST_F(RenderTest, AScreenshotShowsARedCubeInTheMiddleOnTheSky) {
    Camera& camera = AddCamera({0, 0, -5});
    AddMesh(MeshKind::Box, {0, 0, 0}, {1, 0, 0, 1});
    const std::string path = ::testing::TempDir() + "render_test_cube.png";
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;

    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << path;
    // The decoded file replaces the fixture's pixels, so Pixel below reads the screenshot and not
    // a captured frame; asking for 4 channels above keeps the four-byte layout. The size checks
    // come before the first Pixel call because positions are counted in a picture of kWidth by
    // kHeight.
    pixels.assign(png, png + w * h * 4);
    stbi_image_free(png);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    const Rgb middle = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 120);
    EXPECT_LT(middle.g, 40);
    EXPECT_LT(middle.b, 40);
    EXPECT_TRUE(Near(Pixel(0, 0), Bytes(camera.backgroundTop), 3));
    EXPECT_TRUE(Near(Pixel(kWidth - 1, 0), Bytes(camera.backgroundTop), 3));
    EXPECT_TRUE(Near(Pixel(0, kHeight - 1), Bytes(camera.backgroundBottom), 3));
    EXPECT_TRUE(Near(Pixel(kWidth - 1, kHeight - 1), Bytes(camera.backgroundBottom), 3));
}

TEST_F(RenderTest, ASpriteFacesTheCameraAndFadesOutCloseToIt) {
    Camera& camera = AddCamera({0, 0, -8});
    GameObject& o = ui->CreateObject("Sprite");
    o.transform.SetEulerAngles({0, 90, 0});  // turned edge-on, yet drawn facing the camera
    o.AddComponent<SpriteRenderer>().color = {0, 1, 0, 1};
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 255, 0}, 2));

    camera.GetTransform().SetPosition({0, 0, -3});  // a sign the camera is about to pass
    Capture();
    // The wide tolerance makes this check strict: a sprite that had faded only a little would
    // still count as near and fail here.
    EXPECT_FALSE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 255, 0}, 100));
}

// A gate panel fades while it still fills less than the screen: from 14 units in front of the
// camera down to 7, where it is gone.
TEST_F(RenderTest, AMeshMarkedToFadeNearTheCameraFadesOutAsTheCameraComesClose) {
    // Distances to the box's centre of 15, 10.5 and 6.5 sample the fade range of 14 to 7 before
    // its start, at its middle and past its end.
    Camera& camera = AddCamera({0, 0, -15});
    MeshRenderer& beam = AddMesh(MeshKind::Box, {0, 0, 0}, {1, 0, 0, 1});
    beam.fadeNearCamera = true;
    const int x = kWidth / 2, y = kHeight / 2;
    Capture();
    const Rgb far = Pixel(x, y);
    EXPECT_GT(far.r, 120);
    EXPECT_LT(far.b, 40);

    camera.GetTransform().SetPosition({0, 0, -10.5f});  // coming close: partly faded
    Capture();
    const Rgb halfway = Pixel(x, y);
    // Hiding the beam shows what lies behind it from the same place: the colour that a full fade
    // has to reach.
    beam.Object().SetActive(false);
    Capture();
    const Rgb sky = Pixel(x, y);
    EXPECT_FALSE(Near(halfway, far, 30));
    EXPECT_FALSE(Near(halfway, sky, 30)) << "the fade goes on over a distance, it does not cut out at once";

    beam.Object().SetActive(true);
    camera.GetTransform().SetPosition({0, 0, -6.5f});  // still ahead, but gone before it fills the view
    Capture();
    EXPECT_TRUE(Near(Pixel(x, y), sky, 2));

    // The camera stays where the mesh had just vanished, so only the mark can account for its
    // return.
    beam.fadeNearCamera = false;  // an unmarked mesh stays
    Capture();
    EXPECT_TRUE(Near(Pixel(x, y), far, 40));
}

TEST_F(RenderTest, DrawCallsGrowWithDistinctMeshesNotWithObjects) {
    AddCamera({0, 0, -20});
    AddMesh(MeshKind::Box, {0, 0, 0}, {1, 0, 0, 1});
    Capture();
    // A baseline, not necessarily 1: whatever the frame draws besides the box cancels out in the
    // comparisons below.
    const int one = renderer->LastFrame().drawCalls;
    // A grid of 25 columns by 20 rows, from (-12, -10) at i = 0 to (12, 9) at i = 499. These boxes
    // differ from the first in place and colour yet must join its draw call; the sphere below is a
    // second mesh and adds one.
    for (int i = 0; i < 500; ++i)
        AddMesh(MeshKind::Box, {static_cast<float>(i % 25) - 12, static_cast<float>(i / 25) - 10, 3}, {0, 0, 1, 1});
    Capture();
    EXPECT_EQ(renderer->LastFrame().drawCalls, one);
    EXPECT_EQ(renderer->LastFrame().meshInstances, 501u);
    AddMesh(MeshKind::Sphere, {0, 0, -2}, {1, 1, 0, 1});
    Capture();
    EXPECT_EQ(renderer->LastFrame().drawCalls, one + 1);
}

TEST_F(RenderTest, AMirroredMeshIsDrawnTheRightWayOut) {
    AddCamera({0, 0, -5});
    MeshRenderer& box = AddMesh(MeshKind::Box, {0, 0, 0}, {1, 0, 0, 1});
    Capture();
    const Rgb plain = Pixel(kWidth / 2, kHeight / 2);
    // Each scale has an odd number of negative axes and so reverses the triangles' winding;
    // culling by winding without allowing for that would show the inside of the box.
    for (Vec3 mirror : {Vec3(1, 1, -3), Vec3(-1, 1, 1), Vec3(-1, -1, -1)}) {
        box.Object().transform.SetLocalScale(mirror);
        Capture();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), plain, 40)) << mirror.x << " " << mirror.y << " " << mirror.z;
    }
}

TEST_F(RenderTest, AHitFlashLightsTheMeshesBelowItForItsDuration) {
    AddCamera({0, 0, -5});
    GameObject& enemy = ui->CreateObject("Enemy");
    HitFlash& flash = enemy.AddComponent<HitFlash>();
    flash.color = {1, 1, 1, 1};
    MeshRenderer& body = AddMesh(MeshKind::Box, {0, 0, 0}, {0.6f, 0, 0, 1});
    // The flash sits on the parent, so it reaches the body only through this link.
    body.Object().transform.SetParent(&enemy.transform);
    Capture();
    const Rgb plain = Pixel(kWidth / 2, kHeight / 2);

    flash.Trigger(ui->time.time);
    Capture();
    const Rgb lit = Pixel(kWidth / 2, kHeight / 2);
    // The body has no green or blue of its own, so the white flash shows most clearly in these two
    // channels.
    EXPECT_GT(lit.g, plain.g + 100);
    EXPECT_GT(lit.b, plain.b + 100);

    // Moving the end time into the past ends the flash without waiting for the clock.
    flash.until = ui->time.time - 0.01;  // the flash is over
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), plain, 1));
}

// A figure's fixed parts as one MeshParts look the same as the tree of child objects they stand
// for: turned, non-uniformly scaled parts under a moved, turned and scaled figure, lit by its hit
// flash; a transparent part (and one whose colour index is out of range) draws nothing.
TEST_F(RenderTest, MeshPartsDrawLikeTheChildMeshesTheyStandFor) {
    AddCamera({0, 1, -4});
    struct Part {
        MeshKind mesh;
        Vec3 position, rotation, scale;
        int color;
    };
    // Colours 0 to 2 are opaque, 3 has alpha 0 and 4 lies one past the end of the list, so three
    // of these five parts are to be drawn.
    const Part parts[] = {
        {MeshKind::Box, {-0.5f, 0.5f, 0}, {0, 0, 30}, {0.4f, 0.8f, 0.3f}, 0},
        {MeshKind::Sphere, {0.5f, 1, 0}, {0, 0, 0}, {0.5f, 0.4f, 0.5f}, 1},
        {MeshKind::Capsule, {0, 0, -0.3f}, {-25, 0, 12}, {0.2f, 0.4f, 0.2f}, 2},
        {MeshKind::Box, {0, 1.5f, -0.5f}, {0, 0, 0}, {1, 1, 1}, 3},
        {MeshKind::Box, {0, 1.5f, -0.5f}, {0, 0, 0}, {1, 1, 1}, 4},
    };
    const Color colors[] = {{0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.7f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}, {1, 1, 0, 0}};
    Capture();
    const std::vector<std::uint8_t> sky = pixels;

    GameObject& figure = ui->CreateObject("Figure");
    figure.transform.SetPosition({0.3f, 0, 0});
    figure.transform.SetEulerAngles({0, 160, 0});
    figure.transform.SetLocalScale(Vec3(1.5f, 1.2f, 1.5f));
    HitFlash& flash = figure.AddComponent<HitFlash>();
    flash.color = {1, 1, 1, 0.5f};
    flash.Trigger(ui->time.time);
    GameObject& body = ui->CreateObject("Body", &figure.transform);
    body.transform.SetLocalPosition({0, 0.2f, 0});
    body.transform.SetLocalEulerAngles({0, 0, 8});
    for (const Part& p : parts) {
        // This also keeps colors[p.color] below inside the array, whose last index is 3.
        if (p.color >= 4) continue;  // the tree has no such object
        GameObject& o = ui->CreateObject("Part", &body.transform);
        o.transform.SetLocalPosition(p.position);
        o.transform.SetLocalEulerAngles(p.rotation);
        o.transform.SetLocalScale(p.scale);
        auto& m = o.AddComponent<MeshRenderer>();
        m.mesh = p.mesh;
        m.color = colors[p.color];
    }
    Capture();
    const std::vector<std::uint8_t> tree = pixels;
    // Four objects were made, but the one with the alpha 0 colour is not counted as an instance.
    EXPECT_EQ(renderer->LastFrame().meshInstances, 3u);

    // The children are hidden and the new component goes on their parent, so the part positions
    // are relative to the same transform and the figure's flash still applies.
    for (Transform* child : body.transform.Children()) child->Object().SetActive(false);
    auto& merged = body.AddComponent<MeshParts>();
    for (const Part& p : parts) {
        MeshPart& part = merged.parts.emplace_back();
        part.mesh = p.mesh;
        part.position = p.position;
        part.rotation = p.rotation;
        part.scale = p.scale;
        part.color = p.color;
    }
    merged.colors.assign(std::begin(colors), std::end(colors));
    Capture();
    EXPECT_EQ(renderer->LastFrame().meshInstances, 3u);
    // Guards the comparison below, which two pictures of bare sky would pass as well.
    EXPECT_GT(Differing(sky, tree), 5000) << "the figure covers part of the picture";
    EXPECT_LE(Differing(pixels, tree), 20) << "of " << pixels.size() / 4 << " pixels";

    // Of the drawn parts only the sphere uses colour 1, so three instances become two.
    merged.colors[1].a = 0;  // a variant hides a part by its colour
    Capture();
    EXPECT_EQ(renderer->LastFrame().meshInstances, 2u);
}

TEST_F(RenderTest, PanelGroupAlphaMultipliesDownTheTree) {
    Capture();
    const Rgb sky = Pixel(kWidth / 2, kHeight / 2);

    GameObject& outer = ui.Element("outer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = ui.Element("inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &outer).Object();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    AddCover({0, 0, 0, 1}, &inner);  // black at a quarter opacity darkens the sky by a quarter
    Capture();
    // A sky channel of 200, say, has to come out at 150; if only one of the groups counted, it
    // would be 100.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {sky.r * 3 / 4, sky.g * 3 / 4, sky.b * 3 / 4}, 2));

    // One zero factor clears the product, whatever the outer group's alpha is.
    innerGroup.alpha = 0;
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), sky, 1));
}

TEST_F(RenderTest, AFillImageDrawsOnlyItsFill) {
    Image& image = AddCover({1, 1, 1, 1});
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(0.5f);
    Capture();
    // The fill grows from the left, so at 0.5 it covers the point a quarter of the way across but
    // not the one at three quarters.
    EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), {255, 255, 255}, 1));
    EXPECT_FALSE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), {255, 255, 255}, 30));

    image.SetFillAmount(7);  // clamped: all of it
    EXPECT_EQ(image.FillAmount(), 1);
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), {255, 255, 255}, 1));
}

TEST_F(RenderTest, TextIsDrawnInsideItsRect) {
    Capture();
    const std::vector<std::uint8_t> empty = pixels;
    GameObject& o = ui.Element("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200}).Object();
    auto& text = o.AddComponent<Text>();
    text.text = "LEVEL 7";
    text.fontSize = 120;
    text.color = {0, 0, 0, 1};
    Capture();
    // The label covers canvas (240..840, 860..1060): window pixels (120..420, 430..530) from the top.
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            // Only the red byte is compared; black text lowers it wherever the sky behind has red.
            if (pixels[i] == empty[i]) continue;
            (x >= 120 && x < 420 && y >= 430 && y < 530 ? changedInside : changedOutside)++;
        }
    // The rect holds 300 * 100 = 30000 pixels, so the text has to change more than a fifteenth of
    // them. Outside it the count must be exactly 0, since nothing else differs between the two
    // captures.
    EXPECT_GT(changedInside, 2000);
    EXPECT_EQ(changedOutside, 0);
}

}  // namespace
}  // namespace twinhand::testing
