#include "engine/render/render_types.h"

#include "engine/content/type_registry.h"
#include "engine/render/environment.h"
#include "engine/render/hit_flash.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen_shake.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace twinhand {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Enum<MeshKind>({"box", "sphere", "capsule", "cylinder", "plane", "quad"});
    // The game gives the palette slots names of its own (it registers this enum again).
    registry.Enum<PaletteSlot>({"own", "slot1", "slot2", "slot3", "slot4", "slot5", "slot6", "slot7", "slot8"});
    registry.Component<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("paint", &MeshRenderer::paint)
        .Field("fadeNearCamera", &MeshRenderer::fadeNearCamera);
    registry.Component<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size);
    registry.Component<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text)
        .Field("color", &TextLabel::color)
        .Field("height", &TextLabel::height)
        .Field("bold", &TextLabel::bold);
    registry.Component<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambient", &DirectionalLight::ambient);
    registry.Component<HitFlash>("HitFlash").Field("color", &HitFlash::color).Field("duration", &HitFlash::duration);
    registry.Component<ScreenShake>("ScreenShake")
        .Field("amplitude", &ScreenShake::amplitude)
        .Field("roll", &ScreenShake::roll)
        .Field("duration", &ScreenShake::duration)
        .Field("frequency", &ScreenShake::frequency);
}

}  // namespace twinhand
