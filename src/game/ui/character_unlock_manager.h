#pragma once
// A component without behaviour that a scene may carry beside the start screen's unlock bar.
#include "engine/core/component.h"

namespace twinhand {

class CharacterUnlockManager : public Component {};

}  // namespace twinhand
