/*
 * Forwards ease and t unchanged to EaseAt, without clamping t.
 */
#include "platform/tween/ease.h"

#include "platform/tween/ease_curves.h"

namespace twinhand {

float Evaluate(Ease ease, float t) { return tween_detail::EaseAt(ease, t); }

}  // namespace twinhand
