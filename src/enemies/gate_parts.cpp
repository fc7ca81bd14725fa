/*
 * Writes a gate's label and looks up the collider and pool it works with.
 */
#include "enemies/gate_parts.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/physics/collider.h"
#include "platform/render/text_label.h"
#include "shooting/object_pooling.h"

namespace twinhand {

void ShowGateCount(TextLabel* label, int count) {
    if (label) label->text = Joined({"x", std::to_string(count)});
}

// Either handle may come out empty; Multiplier checks each with Require when it uses it, not here.
void FindGateParts(const Component& gate, Weak<Collider>& volume, Weak<ObjectPooling>& pool) {
    volume = gate.Object().GetComponent<Collider>();
    pool = ObjectPooling::Instance;
}

}  // namespace twinhand
