#pragma once
// The component of the in-game panel. The panel needs no behaviour of its own; the type exists so
// that the scene can carry it.
#include "engine/core/component.h"

namespace twinhand {

class InGamePanelController : public Component {};

}  // namespace twinhand
