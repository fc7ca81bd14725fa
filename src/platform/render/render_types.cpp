/*
 * Declares the render components to the type registry, tying each text name to a member pointer.
 * The strings are independent of the C++ names, so renaming a member leaves its registered field
 * name as it was.
 */
#include "platform/render/render_types.h"

#include "platform/core/type_registry.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace twinhand {

void RegisterRenderTypes(TypeRegistry& registry) {
    // The names follow the declaration order of MeshKind; no values are passed with them, so a
    // kind added or moved there must be added or moved here too.
    registry.Enum<MeshKind>({"box", "sphere", "capsule", "cylinder", "plane", "quad"});
    registry.Component<MeshRenderer>("MeshRenderer").Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color);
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
}

}  // namespace twinhand
