#pragma once
// Internal: what each kind of tween reads when it begins and writes as it plays. One switch on
// the kind, no virtual call per tween.
#include "platform/tween/tween_record.h"

namespace twinhand::tween_detail {

// Captures the start value from the target. The target must be alive.
void Begin(Record& r);
// Writes the value at eased progress p (0: start, 1: end; eases may overshoot).
void Apply(Record& r, float p);
// Progress within the current leg at u seconds after the delay: 0..1, reversed on the way back
// of a yoyo, 1 on the last leg once every leg is played.
[[nodiscard]] float LegProgress(const Record& r, float u);

}  // namespace twinhand::tween_detail
