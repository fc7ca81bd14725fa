// The active level theme: its sky above the horizon, its ground below fogged into the horizon
// colour far away, and its colours on painted meshes; without it, the camera's sky and own colours.
#include "engine/render/level_theme.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "gl_fixture.h"

namespace twinhand::testing {
namespace {

class LevelThemeTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Unshaded light, so that drawn colours are the authored ones.
        DirectionalLight& light = ui->CreateObject("Light").AddComponent<DirectionalLight>();
        light.intensity = 0;
        light.ambient = {1, 1, 1, 1};
        camera = &AddCamera({0, 4, 0});
        camera->GetTransform().SetEulerAngles({20, 0, 0});  // the horizon 18% down from the top
        level = &ui->CreateObject("Level");
        theme = &level->AddComponent<LevelTheme>();
        theme->skyTop = {0.1f, 0.2f, 0.8f, 1};
        theme->skyHorizon = {0.9f, 0.8f, 0.6f, 1};
        theme->ground = {0.2f, 0.6f, 0.2f, 1};
        theme->road = {0.3f, 0.3f, 0.35f, 1};
        theme->fogStart = 10;
        theme->fogEnd = 40;
        GameObject& box = ui->CreateObject("Road", &level->transform);
        box.transform.SetPosition({0, 0.5f, 6});
        road = &box.AddComponent<MeshRenderer>();
        road->color = {1, 0, 0, 1};
        road->paint = Paint::Road;
    }

    Camera* camera = nullptr;
    GameObject* level = nullptr;
    LevelTheme* theme = nullptr;
    MeshRenderer* road = nullptr;
};

TEST_F(LevelThemeTest, TheActiveThemeDrawsSkyGroundFogAndPaint) {
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 0), Bytes(theme->skyTop), 6));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 168), Bytes(theme->skyHorizon), 12));  // just above the horizon
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 200), Bytes(theme->skyHorizon), 3));   // ground beyond the fog's end
    EXPECT_TRUE(Near(Pixel(20, kHeight - 1), Bytes(theme->ground), 3));       // ground near the camera
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 631), Bytes(theme->road), 3));         // the painted box

    level->SetActive(false);
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 0), Bytes(camera->backgroundTop), 3));
    EXPECT_TRUE(Near(Pixel(20, kHeight - 1), Bytes(camera->backgroundBottom), 3));
}

TEST_F(LevelThemeTest, APaintedMeshKeepsItsOwnColourWithoutATheme) {
    GameObject& plain = ui->CreateObject("Plain");
    plain.transform.SetPosition({0, 0.5f, 6});
    MeshRenderer& m = plain.AddComponent<MeshRenderer>();
    m.color = {1, 0, 0, 1};
    m.paint = Paint::Road;
    level->SetActive(false);
    Capture();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 631), {255, 0, 0}, 3));
}

}  // namespace
}  // namespace twinhand::testing
