// The characters the player wears: the chooser offers only what the level complete panel has
// unlocked, stores the choice, and every clone and sleeve wears it (the starter keeps the
// authored colours).
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/stored_keys.h"
#include "game/ui/outfit.h"
#include "game/ui/wardrobe.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;
constexpr float kFrame = 1.0f / 60;
// Differs from the ROBOT and PIRATE body colours set in Load, so a colour check tells a dressed
// mesh from an untouched one.
const Color kAuthored{0.2f, 0.4f, 1, 1};

class WardrobeTest : public ::testing::Test {
protected:
    // Stores the settings and wires the looks, chooser and name text before the step, so the
    // wardrobe's first frame finds them in place. Look indices are 0 YOU, 1 ROBOT, 2 PIRATE, and
    // unlocked is the highest index on offer: 1 leaves PIRATE locked.
    void Load(int unlocked, int chosen) {
        w.settings->SetInt(stored_keys::kLastSkinUnlock, unlocked);
        w.settings->SetInt(stored_keys::kSelectedCharacter, chosen);
        wardrobe = &w.Spawn<Wardrobe>("Start");
        for (const char* lookName : {"YOU", "ROBOT", "PIRATE"})
            wardrobe->looks.push_back({lookName, {}, {0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}});
        wardrobe->looks[1].body = {0.6f, 0.7f, 0.8f, 1};
        wardrobe->looks[2].body = {0.8f, 0.35f, 0.25f, 1};
        chooser = &w->CreateObject("Chooser");
        wardrobe->chooser = chooser;
        name = &w.Spawn<Text>("Name");
        wardrobe->nameText = name;
        w.Step(kFrame);
    }

    // A figure made now (as a clone is), with one body mesh.
    MeshRenderer& Figure() {
        GameObject& figure = w->CreateObject("Clone");
        // Inactive until the mesh has its colour and the outfit its body list; switching it on
        // then dresses it, with no step needed before the caller checks the colour.
        figure.SetActive(false);
        MeshRenderer& mesh = w->CreateObject("Body", &figure.transform).AddComponent<MeshRenderer>();
        mesh.color = kAuthored;
        figure.AddComponent<Outfit>().body = {Weak<MeshRenderer>(&mesh)};
        figure.SetActive(true);
        return mesh;
    }

    [[nodiscard]] int Stored() const { return w.settings->GetInt(stored_keys::kSelectedCharacter, 0); }

    GameWorld w;
    // Set by Load and null before it; the objects live in the world, and a second Load points
    // these at new ones.
    Wardrobe* wardrobe = nullptr;
    GameObject* chooser = nullptr;
    Text* name = nullptr;
};

TEST_F(WardrobeTest, TheChooserCyclesThroughTheUnlockedLooksAndDressesEveryFigure) {
    Load(1, 0);
    EXPECT_TRUE(chooser->ActiveSelf());
    EXPECT_EQ(name->text, "YOU");
    MeshRenderer& clone = Figure();
    EXPECT_EQ(clone.color, kAuthored) << "the starter keeps the authored colours";

    wardrobe->NextLook();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(name->text, "ROBOT");
    EXPECT_EQ(clone.color, (Color{0.6f, 0.7f, 0.8f, 1})) << "a live figure is dressed at once";
    EXPECT_EQ(Figure().color, clone.color) << "and so is one made later";

    wardrobe->NextLook();  // PIRATE is still locked: back to the starter
    EXPECT_EQ(Stored(), 0);
    // The authored blue returns after ROBOT, so dressing a figure must not lose its original
    // colour.
    EXPECT_EQ(clone.color, kAuthored);
}

TEST_F(WardrobeTest, NothingUnlockedHidesTheChooserAndALockedOrBadChoiceWearsTheStarter) {
    struct Case {
        int unlocked, stored;
        bool chooserShown;
        const char* shown;
    };
    // In order: nothing unlocked; index 2 above the unlocked 1; a negative index; and an unlock
    // value of 9, past the last look, which still allows index 2.
    for (const Case& c :
         {Case{0, 0, false, "YOU"}, Case{1, 2, true, "YOU"}, Case{2, -3, true, "YOU"}, Case{9, 2, true, "PIRATE"}}) {
        SCOPED_TRACE(c.stored);
        w.settings->SetInt(stored_keys::kSelectedCharacter, 0);
        Load(c.unlocked, c.stored);
        EXPECT_EQ(chooser->ActiveSelf(), c.chooserShown);
        EXPECT_EQ(name->text, c.shown);
        // The step carries out the destroy, so the next case's Load starts with no earlier
        // wardrobe alive.
        w->Destroy(wardrobe->Object());
        w.Step(kFrame);
    }
}

}  // namespace
}  // namespace twinhand
