#include "engine/render/render_types.h"

#include "engine/content/type_registry.h"
#include "engine/render/environment.h"
#include "engine/render/hit_flash.h"
#include "engine/render/level_theme.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/roadside.h"
#include "engine/render/screen_shake.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace twinhand {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Enum<MeshKind>({"box", "sphere", "capsule", "cylinder", "plane", "quad"});
    registry.Enum<Paint>({"own", "road", "lane", "kerb", "kerbStripe", "ground", "propA", "propB", "propC"});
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
    registry.Component<LevelTheme>("LevelTheme")
        .Field("skyTop", &LevelTheme::skyTop)
        .Field("skyHorizon", &LevelTheme::skyHorizon)
        .Field("ground", &LevelTheme::ground)
        .Field("road", &LevelTheme::road)
        .Field("lane", &LevelTheme::lane)
        .Field("kerb", &LevelTheme::kerb)
        .Field("kerbStripe", &LevelTheme::kerbStripe)
        .Field("propA", &LevelTheme::propA)
        .Field("propB", &LevelTheme::propB)
        .Field("propC", &LevelTheme::propC)
        .Field("fogStart", &LevelTheme::fogStart)
        .Field("fogEnd", &LevelTheme::fogEnd)
        .Field("props", &LevelTheme::props)
        .Field("propSpacing", &LevelTheme::propSpacing)
        .Field("propDistance", &LevelTheme::propDistance);
    registry.Component<HitFlash>("HitFlash").Field("color", &HitFlash::color).Field("duration", &HitFlash::duration);
    registry.Component<ScreenShake>("ScreenShake")
        .Field("amplitude", &ScreenShake::amplitude)
        .Field("roll", &ScreenShake::roll)
        .Field("duration", &ScreenShake::duration)
        .Field("frequency", &ScreenShake::frequency);
    registry.Component<Roadside>("Roadside")
        .Field("halfWidth", &Roadside::halfWidth)
        .Field("kerb", &Roadside::kerb)
        .Field("kerbLength", &Roadside::kerbLength)
        .Field("kerbOffset", &Roadside::kerbOffset)
        .Field("dash", &Roadside::dash)
        .Field("dashSpacing", &Roadside::dashSpacing);
}

}  // namespace twinhand
