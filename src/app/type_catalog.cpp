/*
 * Fills a TypeRegistry by handing it to the registration functions of the engine and gameplay
 * areas in turn. RegisterAllTypes begins with RegisterEngineTypes, so a type added on the engine
 * side reaches callers of either function. No state is kept here; everything lands in the caller's
 * registry.
 */
#include "app/type_catalog.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_source_types.h"
#include "engine/content/core_types.h"
#include "engine/effects/effects_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/audio/audio_types.h"
#include "game/enemies/enemies_types.h"
#include "game/flow/flow_types.h"
#include "game/player/player_types.h"
#include "game/scenery/scenery_types.h"
#include "game/shooting/shooting_types.h"
#include "game/ui/menu_types.h"

namespace twinhand {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAudioSourceTypes(types);
    RegisterAnimationTypes(types);
    RegisterEffectsTypes(types);
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
}

void RegisterAllTypes(TypeRegistry& types) {
    RegisterEngineTypes(types);
    // Gameplay types go below this point, so that RegisterEngineTypes stays free of them.
    RegisterFlowTypes(types);
    RegisterAudioTypes(types);
    RegisterPlayerTypes(types);
    RegisterShootingTypes(types);
    RegisterEnemiesTypes(types);
    RegisterMenuTypes(types);
    RegisterSceneryTypes(types);
}

}  // namespace twinhand
