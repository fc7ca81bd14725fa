#pragma once
// What a scene's look sets beyond its objects' own colours: a sky gradient, fog that turns the far
// world into the horizon colour, a ground plane under the camera, and a palette that meshes take
// their colour from by slot (MeshRenderer::paint), so one template serves every look. The renderer
// asks the world's SceneLookSource (a service the game adds) once a frame; with no source or no
// look, meshes keep their own colours and the main camera's background is the sky.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace twinhand {

// The palette slot a MeshRenderer takes its colour from; Own is its own colour. Content names the
// slots as the game registers them (the engine's own names are slot1 to slot8).
enum class PaletteSlot : std::uint8_t { Own, Slot1, Slot2, Slot3, Slot4, Slot5, Slot6, Slot7, Slot8 };
inline constexpr std::size_t kPaletteSlots = 9;  // Own and the eight slots

struct SceneLook {
    Color skyTop;
    Color skyHorizon;  // also the fog colour
    Color ground;
    float fogStart = 0;                          // distance from the camera where fog begins
    float fogEnd = 0;                            // where the world has become the horizon colour
    std::array<Color, kPaletteSlots> palette{};  // by PaletteSlot; palette[Own] is not used

    // The colour a mesh of colour own and slot paint is drawn in (the alpha is own's).
    [[nodiscard]] Color Paint(PaletteSlot paint, const Color& own) const {
        const auto slot = static_cast<std::size_t>(paint);
        if (paint == PaletteSlot::Own || slot >= palette.size()) return own;
        return {palette[slot].r, palette[slot].g, palette[slot].b, own.a};
    }
};

class SceneLookSource : public Service {
public:
    // The look to draw the world with now; nullptr for none. Asked once a frame, before drawing.
    [[nodiscard]] virtual const SceneLook* CurrentLook() const = 0;
};

}  // namespace twinhand
