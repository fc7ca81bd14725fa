#pragma once
// What the two gate kinds (Multiplier and PlayerMultplier) share: the label showing "x" + the
// count, set when the gate wakes, and the parts each finds before its first frame.
#include "engine/core/handle.h"

namespace twinhand {

class Collider;
class Component;
class ObjectPooling;
class TextLabel;

// Shows "x" + count on label, when there is one.
void ShowGateCount(TextLabel* label, int count);

// The gate's own trigger volume (on its object) and the pool singleton.
void FindGateParts(const Component& gate, Weak<Collider>& volume, Weak<ObjectPooling>& pool);

}  // namespace twinhand
