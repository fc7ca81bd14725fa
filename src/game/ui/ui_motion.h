#pragma once
// Small motions the menu panels share.
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace twinhand {

class CanvasGroup;
class Transform;
struct Time;

// Sets the group's opacity to 0, then raises it by 5 x frame step per frame (the first step in
// the frame it starts) and ends exactly at 1: the panel is opaque about 0.2 s after it is shown.
Routine FadeInCanvasGroup(Weak<CanvasGroup> group, const Time& time);

// Adds degrees to the z angle of the local rotation; the x and y angles stay as they are.
void TurnLocalZ(Transform& transform, float degrees);

}  // namespace twinhand
