/*
 * Fills a registry by calling one registration function per subsystem, in two layers: the engine's
 * types, then the gameplay components on top of them. No state is kept here, so a new subsystem
 * needs its call added to one of the two lists.
 */
#include "app/type_catalog.h"

#include "audio/audio_types.h"
#include "enemies/enemies_types.h"
#include "flow/flow_types.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_source_types.h"
#include "platform/content/core_types.h"
#include "platform/effects/effects_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "player/player_types.h"
#include "shooting/shooting_types.h"
#include "ui/menu_types.h"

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

// Runs the engine list itself, so a caller picks one of the two functions; calling both on one
// registry would register the engine types twice.
void RegisterAllTypes(TypeRegistry& types) {
    RegisterEngineTypes(types);
    RegisterFlowTypes(types);
    RegisterAudioTypes(types);
    RegisterPlayerTypes(types);
    RegisterShootingTypes(types);
    RegisterEnemiesTypes(types);
    RegisterMenuTypes(types);
}

}  // namespace twinhand
