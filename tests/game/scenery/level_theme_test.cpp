// A level's theme as the renderer asks for it: the active level's sky, fog, ground and its colours
// in the palette slots content names; no look while no themed level is active.
#include "game/scenery/level_theme.h"

#include <gtest/gtest.h>

#include "engine/render/render_types.h"
#include "game/scenery/scenery_types.h"
#include "support/test_world.h"

namespace twinhand::testing {
namespace {

TEST(LevelLooks, TheActiveLevelsThemeIsTheLookAndEachSlotTakesItsColour) {
    TestWorld w;
    RegisterRenderTypes(w.types);
    RegisterSceneryTypes(w.types);
    GameObject& asleep = w->CreateObject("Level 1");
    asleep.AddComponent<LevelTheme>().skyTop = {1, 0, 0, 1};
    asleep.SetActive(false);
    GameObject& level = w->CreateObject("Level 2");
    LevelTheme& theme = level.AddComponent<LevelTheme>();
    theme.fogStart = 12;
    theme.fogEnd = 80;
    const LevelLooks looks(w.Get());

    const SceneLook* look = looks.CurrentLook();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->skyTop, theme.skyTop);
    EXPECT_EQ(look->skyHorizon, theme.skyHorizon);
    EXPECT_EQ(look->ground, theme.ground);
    EXPECT_EQ(look->fogStart, 12);
    EXPECT_EQ(look->fogEnd, 80);
    // Each content name picks the slot whose colour is the theme field of that name.
    const struct {
        const char* name;
        PaletteSlot slot;
        Color LevelTheme::*colour;
    } slots[] = {
        {"road", paint::Road, &LevelTheme::road},       {"lane", paint::Lane, &LevelTheme::lane},
        {"kerb", paint::Kerb, &LevelTheme::kerb},       {"kerbStripe", paint::KerbStripe, &LevelTheme::kerbStripe},
        {"ground", paint::Ground, &LevelTheme::ground}, {"propA", paint::PropA, &LevelTheme::propA},
        {"propB", paint::PropB, &LevelTheme::propB},    {"propC", paint::PropC, &LevelTheme::propC}};
    const EnumInfo* names = w.types.FindEnum(typeid(PaletteSlot));
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->names.size(), kPaletteSlots);
    EXPECT_EQ(names->names[0], "own");
    for (const auto& s : slots) {
        EXPECT_EQ(names->names[static_cast<size_t>(s.slot)], s.name);
        EXPECT_EQ(look->Paint(s.slot, Color{}), theme.*s.colour) << s.name;
    }

    level.SetActive(false);
    EXPECT_EQ(looks.CurrentLook(), nullptr);
    asleep.SetActive(true);
    ASSERT_NE(looks.CurrentLook(), nullptr);
    EXPECT_EQ(looks.CurrentLook()->skyTop, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace twinhand::testing
