/*
 * Does the set-up both gates share: Awake writes the label, Start fills the handles.
 */
#include "game/enemies/gate_parts.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/joined.h"
#include "engine/physics/collider.h"
#include "engine/render/text_label.h"
#include "game/shooting/object_pooling.h"

namespace twinhand {

void ShowGateCount(TextLabel* label, int count) {
    if (label) label->text = Joined({"x", std::to_string(count)});
}

// Nothing is checked here; a missing collider or pool surfaces at the first release, where the
// gates use Require.
void FindGateParts(const Component& gate, Weak<Collider>& volume, Weak<ObjectPooling>& pool) {
    volume = gate.Object().GetComponent<Collider>();
    pool = ObjectPooling::Instance;
}

}  // namespace twinhand
