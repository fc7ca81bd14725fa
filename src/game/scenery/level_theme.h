#pragma once
// The look of a level: sky, fog, ground, road and roadside colours, and the scenery props that
// line its roads. Placed on a level's root object; while that level is active, LevelLooks hands it
// to the renderer as the scene's look: its sky and ground are drawn, the far world fogs into the
// horizon colour, and MeshRenderers with a paint slot take the slot's colour from it, so one road
// or tree template serves every theme. With no active theme, meshes keep their own colours and the
// camera's background is the sky.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template_ref.h"
#include "engine/render/scene_look.h"

namespace twinhand {

// The game's names for the palette slots a MeshRenderer's paint takes (content: "road", "kerb"...).
namespace paint {
inline constexpr PaletteSlot Own = PaletteSlot::Own;
inline constexpr PaletteSlot Road = PaletteSlot::Slot1;
inline constexpr PaletteSlot Lane = PaletteSlot::Slot2;
inline constexpr PaletteSlot Kerb = PaletteSlot::Slot3;
inline constexpr PaletteSlot KerbStripe = PaletteSlot::Slot4;
inline constexpr PaletteSlot Ground = PaletteSlot::Slot5;
inline constexpr PaletteSlot PropA = PaletteSlot::Slot6;
inline constexpr PaletteSlot PropB = PaletteSlot::Slot7;
inline constexpr PaletteSlot PropC = PaletteSlot::Slot8;
}  // namespace paint

class LevelTheme : public Component {
public:
    Color skyTop{0.36f, 0.62f, 0.92f, 1};
    Color skyHorizon{0.86f, 0.9f, 0.95f, 1};  // also the fog colour
    Color ground{0.45f, 0.68f, 0.35f, 1};
    Color road{0.32f, 0.35f, 0.4f, 1};
    Color lane{0.94f, 0.95f, 0.96f, 1};
    Color kerb{0.9f, 0.22f, 0.2f, 1};
    Color kerbStripe{0.96f, 0.96f, 0.96f, 1};
    Color propA{0.25f, 0.55f, 0.25f, 1};  // main prop colour (foliage, walls, stone)
    Color propB{0.45f, 0.32f, 0.2f, 1};   // second prop colour (trunks, roofs, poles)
    Color propC{1, 0.85f, 0.3f, 1};       // accent (lamps, flowers, windows)
    float fogStart = 45;                  // distance from the camera where fog begins
    float fogEnd = 150;                   // where the world has become the horizon colour
    std::vector<TemplateRef> props;       // scenery beside the roads, picked in turn by a fixed hash
    float propSpacing = 7;                // units of road per prop on each side
    Vec2 propDistance{5.5f, 14};          // nearest and farthest distance from the road's centre line

    // The theme as the renderer takes it.
    [[nodiscard]] SceneLook Look() const;
};

// The renderer's source of the scene's look: the first live LevelTheme (the active level's).
class LevelLooks final : public SceneLookSource {
public:
    explicit LevelLooks(const World& world) : world_(world) {}
    [[nodiscard]] const SceneLook* CurrentLook() const override;

private:
    const World& world_;
    mutable SceneLook look_;  // the theme's, as of the last question
};

}  // namespace twinhand
