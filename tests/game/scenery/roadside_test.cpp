// Road pieces dressed by Roadside: a corner of two pieces and a side road joining one of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/core_types.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "game/scenery/level_theme.h"
#include "game/scenery/roadside.h"
#include "game/scenery/scenery_types.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace twinhand::testing {
namespace {

// Builds a small level whose road pieces dress themselves with kerbs, dashes and trees, then
// checks where these land. The constructor registers the component types, writes the templates to
// a temporary folder and loads them, in that order, because the kerb template names a
// MeshRenderer. Piece adds a road under the level, and a world step lets Roadside do its work;
// Made and OnAnyRoad then compare the results with the footprints. Pieces that meet are all
// created before the first step, so that each can take the others into account.
class RoadsideTest : public ::testing::Test {
protected:
    RoadsideTest() {
        RegisterCoreTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterSceneryTypes(w.types);
        content.Write("scenes/index.json", R"({"scenes": ["s"]})");
        content.Write("scenes/s.json", R"({"objects": []})");
        content.Write(
            "templates/kerb.json",
            R"({"name": "Kerb", "children": [{"name": "Block", "components": [{"type": "MeshRenderer", "paint": "kerb"}]}]})");
        content.Write("templates/dash.json", R"({"name": "Dash"})");
        content.Write("templates/tree.json", R"({"name": "Tree"})");
        std::string error;
        library = ContentLibrary::Load(content.path, w.types, error);
        EXPECT_TRUE(library) << error;
        w->SetSceneSource(library.get());
        level = &w->CreateObject("Level");
        level->AddComponent<LevelTheme>().props = {library->TemplateByName("tree")};
    }

    // A piece centred at (x, z), heading 0 (along +z) or 90 (along +x), length units long.
    Roadside& Piece(float x, float z, float heading, float length) {
        // The piece's length is its z scale, so the first corner piece, centred at z 40 with
        // length 110, covers -15 to 95. A negative length mirrors the piece.
        GameObject& o = w->CreateObject("Track", &level->transform);
        o.transform.SetPosition({x, 0, z});
        o.transform.SetEulerAngles({0, heading, 0});
        o.transform.SetLocalScale({1, 1, length});
        auto& r = o.AddComponent<Roadside>();
        r.kerb = library->TemplateByName("kerb");
        r.dash = library->TemplateByName("dash");
        pieces.push_back(&r);
        return r;
    }
    // Returns ground positions, with world z in the y of each Vec2. Only direct children of the
    // level are searched, which is where the dressing is placed, beside the pieces and not under
    // them.
    std::vector<Vec2> Made(const std::string& name) const {
        std::vector<Vec2> at;
        for (const Transform* c : level->transform.Children())
            if (c->Object().name == name) at.push_back({c->Position().x, c->Position().z});
        return at;
    }
    // A negative margin forgives points just inside a road's edge, while a positive one also
    // demands clearance around the road.
    bool OnAnyRoad(Vec2 p, float margin) const {
        for (const Roadside* r : pieces)
            if (r->Footprint().Covers(p, margin)) return true;
        return false;
    }

    TestWorld w;
    TempDir content;
    std::unique_ptr<ContentLibrary> library;
    GameObject* level = nullptr;
    std::vector<Roadside*> pieces;
};

TEST_F(RoadsideTest, ACornerAndASideRoadJoinWithKerbsOnlyAroundTheOutside) {
    Piece(0, 40, 0, 110);       // z -15..95, then a left turn into
    Piece(-60, 91.5, 90, 127);  // x -123.5..3.5 at z 91.5 (edges 88..95)
    Piece(-50, 120, 0, 64);     // a side road from z 88 to 152 joining it
    w.Step(1.0f / 60);

    const std::vector<Vec2> kerbs = Made("Kerb");
    ASSERT_FALSE(kerbs.empty());
    // The roads reach 3.5 units from their centre line and the kerbs stand 0.15 further out, hence
    // 3.65 and 95.15. Each counter covers the last 7 units of one outer side, room for three whole
    // blocks of 2 units.
    int outerCornerA = 0, outerCornerB = 0;
    for (Vec2 k : kerbs) {
        EXPECT_FALSE(OnAnyRoad(k, -0.05f)) << "a kerb at (" << k.x << ", " << k.y << ") lies across a road";
        outerCornerA += std::fabs(k.x - 3.65f) < 0.01f && k.y > 88;  // the first piece's right kerb up to the corner
        outerCornerB += std::fabs(k.y - 95.15f) < 0.01f && k.x > -3.5f;  // the turn's far kerb round the corner
    }
    EXPECT_GE(outerCornerA, 3);
    EXPECT_GE(outerCornerB, 3);
    // Blocks alternate the two kerb paints.
    int stripes = 0;
    // The template is authored with the plain kerb paint, so each stripe counted was set by the
    // dressing. The bounds of one and two thirds allow for blocks left out at the junctions, which
    // upset an exact half.
    for (const Transform* c : level->transform.Children())
        if (c->Object().name == "Kerb")
            stripes += c->Object().GetComponentInChildren<MeshRenderer>()->paint == paint::KerbStripe;
    EXPECT_GT(stripes, static_cast<int>(kerbs.size()) / 3);
    EXPECT_LT(stripes, static_cast<int>(kerbs.size()) * 2 / 3);

    for (Vec2 d : Made("Dash")) {
        // Zero footprints would mean a dash off the road, two or more a dash where roads overlap.
        int under = 0;
        for (const Roadside* r : pieces) under += r->Footprint().Covers(d, 0);
        EXPECT_EQ(under, 1) << "a dash at (" << d.x << ", " << d.y << ") crosses a junction";
    }
    const std::vector<Vec2> props = Made("Tree");
    // Guards the loop below, which would pass without checking anything if no tree had been
    // placed.
    EXPECT_GT(props.size(), 20u);
    for (Vec2 p : props)
        EXPECT_FALSE(OnAnyRoad(p, 1.2f)) << "a prop at (" << p.x << ", " << p.y << ") stands on a road";
}

TEST_F(RoadsideTest, APieceMirroredAlongItsLengthIsDressedLikeAnyOther) {
    // The length becomes a negative z scale, so block counts must come from its size: 60 / 2 = 30
    // a side, and one dash for every 6 units.
    Piece(0, 0, 0, -60);
    w.Step(1.0f / 60);
    EXPECT_EQ(Made("Kerb").size(), 60u);  // 30 blocks of 2 units on each side
    EXPECT_EQ(Made("Dash").size(), 10u);
}

TEST_F(RoadsideTest, PlacementIsTheSameEveryTimeAndOnlyForTheActiveLevel) {
    Piece(0, 0, 0, 80);
    GameObject& other = w->CreateObject("OtherLevel");
    other.SetActive(false);
    GameObject& inactive = w->CreateObject("Track", &other.transform);
    inactive.transform.SetLocalScale({1, 1, 80});
    inactive.AddComponent<Roadside>().kerb = library->TemplateByName("kerb");
    w.Step(1.0f / 60);
    // The single child is the track itself, so nothing was placed for the inactive level.
    EXPECT_TRUE(other.transform.Children().size() == 1);

    const std::vector<Vec2> first = Made("Tree");
    // Walks a copy of the child list, since destroying objects can change the original. The tracks
    // stay, because their Roadside has to run again.
    for (Transform* c : std::vector<Transform*>(level->transform.Children()))
        if (c->Object().name != "Track") w->Destroy(c->Object());
    w.Step(1.0f / 60);
    // Called by hand because a further step does not dress the piece again. The comparison is
    // exact, so placement must not depend on anything the first pass used up, such as a shared
    // random stream.
    pieces.front()->Start();
    EXPECT_EQ(Made("Tree"), first);
}

}  // namespace
}  // namespace twinhand::testing
