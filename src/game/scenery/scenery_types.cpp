/*
 * Binds text names to the PaletteSlot values and to fields of LevelTheme and Roadside, in one call
 * that fills the registry it is given and keeps no state of its own.
 */
#include "game/scenery/scenery_types.h"

#include "engine/content/type_registry.h"
#include "game/scenery/level_theme.h"
#include "game/scenery/roadside.h"

namespace twinhand {

void RegisterSceneryTypes(TypeRegistry& registry) {
    // In the order of PaletteSlot, as paint:: in level_theme.h names them.
    registry.Enum<PaletteSlot>({"own", "road", "lane", "kerb", "kerbStripe", "ground", "propA", "propB", "propC"});
    // The text names are string literals apart from the member pointers, so renaming a member in
    // C++ leaves its registered name as it was.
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
    // Roadside's six data fields are bound here; its nested Piece and its methods are not.
    registry.Component<Roadside>("Roadside")
        .Field("halfWidth", &Roadside::halfWidth)
        .Field("kerb", &Roadside::kerb)
        .Field("kerbLength", &Roadside::kerbLength)
        .Field("kerbOffset", &Roadside::kerbOffset)
        .Field("dash", &Roadside::dash)
        .Field("dashSpacing", &Roadside::dashSpacing);
}

}  // namespace twinhand
