/*
 * Starts the pulses once, in Start; the flags are not read again afterwards.
 */
#include "game/enemies/rotate_trigger.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace twinhand {
namespace {

constexpr float kPulseScale = 1.0f;
constexpr float kPulseSeconds = 1.0f;

}  // namespace

void RotateTrigger::Start() {
    Tweens& tweens = GetWorld().Get<Tweens>();
    // The pulse runs between the authored scale and 1, so an axis authored at 1 shows no movement.
    if (scaleZ) tweens.ScaleZ(Object(), kPulseScale, kPulseSeconds).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    if (scaleX) tweens.ScaleX(Object(), kPulseScale, kPulseSeconds).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace twinhand
