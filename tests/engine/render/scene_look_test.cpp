// The scene's look, as the world's SceneLookSource gives it: its sky above the horizon, its ground
// below fogged into the horizon colour far away, and its palette on painted meshes; without a
// look, the camera's sky and the meshes' own colours.
#include "engine/render/scene_look.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "gl_fixture.h"

namespace twinhand::testing {
namespace {

class FixedLook final : public SceneLookSource {
public:
    [[nodiscard]] const SceneLook* CurrentLook() const override { return shown ? &look : nullptr; }
    SceneLook look;
    bool shown = true;
};

class SceneLookTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Unshaded light, so that drawn colours are the authored ones.
        DirectionalLight& light = ui->CreateObject("Light").AddComponent<DirectionalLight>();
        light.intensity = 0;
        light.ambient = {1, 1, 1, 1};
        camera = &AddCamera({0, 4, 0});
        camera->GetTransform().SetEulerAngles({20, 0, 0});  // the horizon 18% down from the top
        auto fixed = std::make_unique<FixedLook>();
        source = fixed.get();
        ui->Add<SceneLookSource>(std::move(fixed));
        SceneLook& look = source->look;
        look.skyTop = {0.1f, 0.2f, 0.8f, 1};
        look.skyHorizon = {0.9f, 0.8f, 0.6f, 1};
        look.ground = {0.2f, 0.6f, 0.2f, 1};
        look.palette[static_cast<size_t>(PaletteSlot::Slot3)] = {0.3f, 0.3f, 0.35f, 0.2f};  // its alpha is not used
        look.fogStart = 10;
        look.fogEnd = 40;
        GameObject& box = ui->CreateObject("Box");
        box.transform.SetPosition({0, 0.5f, 6});
        painted = &box.AddComponent<MeshRenderer>();
        painted->color = {1, 0, 0, 1};
        painted->paint = PaletteSlot::Slot3;
    }

    Camera* camera = nullptr;
    FixedLook* source = nullptr;
    MeshRenderer* painted = nullptr;
};

TEST_F(SceneLookTest, TheLookDrawsSkyGroundFogAndPalette) {
    const SceneLook& look = source->look;
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 0), Bytes(look.skyTop), 6));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 168), Bytes(look.skyHorizon), 12));        // just above the horizon
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 200), Bytes(look.skyHorizon), 3));         // ground beyond the fog's end
    EXPECT_TRUE(Near(Pixel(20, kHeight - 1), Bytes(look.ground), 3));             // ground near the camera
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 631), Bytes({0.3f, 0.3f, 0.35f, 1}), 3));  // the painted box, opaque

    source->shown = false;
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 0), Bytes(camera->backgroundTop), 3));
    EXPECT_TRUE(Near(Pixel(20, kHeight - 1), Bytes(camera->backgroundBottom), 3));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 631), {255, 0, 0}, 3));  // its own colour
}

TEST(SceneLook, PaintTakesTheSlotsColourWithTheMeshsAlpha) {
    SceneLook look;
    look.palette[1] = {0.1f, 0.2f, 0.3f, 1};
    const Color own{1, 0, 0, 0.5f};
    EXPECT_EQ(look.Paint(PaletteSlot::Slot1, own), (Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(look.Paint(PaletteSlot::Own, own), own);
    EXPECT_EQ(look.Paint(static_cast<PaletteSlot>(200), own), own);  // a slot past the palette
}

}  // namespace
}  // namespace twinhand::testing
