/*
 * Tells the type registry which names content may use for the renderer's enums, components and
 * their fields, tying each field name to a member. A rule on a single field is given with that
 * field; PartColorsListed compares two fields of MeshParts, so it is attached as a check on the
 * whole component.
 */
#include "engine/render/render_types.h"

#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/render/environment.h"
#include "engine/render/hit_flash.h"
#include "engine/render/mesh_parts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen_shake.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace twinhand {
namespace {

// Every part's colour index names an entry of `colors` (a part with none would never be drawn).
std::string PartColorsListed(const Json& fields) {
    const auto parts = fields.find("parts");
    if (parts == fields.end() || !parts->is_array()) return "";
    const auto colors = fields.find("colors");
    // A missing or malformed colour list counts as empty, so even index 0 is then reported.
    const size_t count = colors != fields.end() && colors->is_array() ? colors->size() : 0;
    for (size_t i = 0; i < parts->size(); ++i) {
        const Json& part = (*parts)[i];
        if (!part.is_object()) continue;
        const auto color = part.find("color");
        // A part without an integer colour is checked as if it used index 0.
        const long long index = color != part.end() && color->is_number_integer() ? color->get<long long>() : 0;
        // Negative indices are passed over here, as the field's own IntegerAtLeast(0) rule covers
        // them; testing the sign first also keeps the cast from wrapping. With two colours, 1
        // passes and 2 is reported.
        if (index < 0 || static_cast<size_t>(index) < count) continue;
        const auto name = part.find("name");
        const std::string shown = name != part.end() && name->is_string() ? " (" + name->get<std::string>() + ")" : "";
        // Only the first bad part is reported, for example "parts[3] (lid).color: 5 is not an
        // index of colors (2 listed)".
        return "parts[" + std::to_string(i) + "]" + shown + ".color: " + std::to_string(index) +
               " is not an index of colors (" + std::to_string(count) +
               " listed); add the colour or use an index below " + std::to_string(count);
    }
    return "";
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
    // Names follow the order of MeshKind's enumerators, so a change to one list needs the same
    // change in the other.
    registry.Enum<MeshKind>({"box", "sphere", "capsule", "cylinder", "plane", "quad"});
    // The game gives the palette slots names of its own (it registers this enum again).
    registry.Enum<PaletteSlot>({"own", "slot1", "slot2", "slot3", "slot4", "slot5", "slot6", "slot7", "slot8"});
    // The trail member is not listed: the renderer writes it while drawing.
    registry.Component<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("paint", &MeshRenderer::paint)
        .Field("fadeNearCamera", &MeshRenderer::fadeNearCamera);
    // A record rather than a component, since parts live only as elements of MeshParts::parts.
    registry.Record<MeshPart>("MeshPart")
        .Field("name", &MeshPart::name)
        .Field("mesh", &MeshPart::mesh)
        .Field("position", &MeshPart::position)
        .Field("rotation", &MeshPart::rotation)
        .Field("scale", &MeshPart::scale)
        .Field("color", &MeshPart::color, IntegerAtLeast(0));
    registry.Component<MeshParts>("MeshParts")
        .Field("parts", &MeshParts::parts)
        .Field("colors", &MeshParts::colors)
        .Check(PartColorsListed);
    registry.Component<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size);
    // The height is per line of text: 0.5 with one line break draws 1 unit tall at scale 1.
    registry.Component<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text)
        .Field("color", &TextLabel::color)
        .Field("height", &TextLabel::height)
        .Field("bold", &TextLabel::bold);
    // The renderer uses the first live light its walk meets. Intensity scales color but not
    // ambient.
    registry.Component<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambient", &DirectionalLight::ambient);
    // Tints meshes of later components on the same object and of its children; where flashes
    // overlap, the stronger wins.
    registry.Component<HitFlash>("HitFlash").Field("color", &HitFlash::color).Field("duration", &HitFlash::duration);
    // Takes effect only on the main camera's own object, where the renderer looks for it.
    registry.Component<ScreenShake>("ScreenShake")
        .Field("amplitude", &ScreenShake::amplitude)
        .Field("roll", &ScreenShake::roll)
        .Field("duration", &ScreenShake::duration)
        .Field("frequency", &ScreenShake::frequency);
}

}  // namespace twinhand
