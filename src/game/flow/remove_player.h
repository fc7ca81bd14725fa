#pragma once
// Marks a trigger object of the level-end family. It does nothing itself: player bullets remove
// themselves on objects tagged "RemovePlayer", whatever components those carry.
#include "engine/core/component.h"

namespace twinhand {

class RemovePlayer : public Component {};

}  // namespace twinhand
