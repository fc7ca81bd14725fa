#include "app/type_catalog.h"

#include "audio/audio_types.h"
#include "flow/flow_types.h"
#include "player/player_types.h"

namespace twinhand {

void RegisterAllTypes(TypeRegistry& types) {
    RegisterFlowTypes(types);
    RegisterAudioTypes(types);
    RegisterPlayerTypes(types);
}

}  // namespace twinhand
