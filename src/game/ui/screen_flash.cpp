/*
 * Works the opacity out from the time since the last kick, rather than counting it down, and
 * writes it to the image's alpha in each LateUpdate.
 */
#include "game/ui/screen_flash.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace twinhand {

void ScreenFlash::Awake() {
    image_ = Object().GetComponent<Image>();
    if (image_) image_->color.a = 0;
}

void ScreenFlash::LateUpdate() {
    if (image_) image_->color.a = Opacity(GetWorld().time.time);
}

void ScreenFlash::Kick(float opacity) {
    const double now = GetWorld().time.time;
    // With a peak of 0.6, half the duration leaves 0.3 showing, so a kick of 0.2 is dropped.
    if (opacity < Opacity(now)) return;
    peak = std::clamp(opacity, 0.0f, 1.0f);
    kickedAt = now;
}

float ScreenFlash::Opacity(double now) const {
    if (kickedAt < 0 || duration <= 0) return 0;
    const float t = static_cast<float>((now - kickedAt) / duration);
    return t < 0 || t >= 1 ? 0 : peak * (1 - t);
}

}  // namespace twinhand
