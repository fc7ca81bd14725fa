#include "game/ui/ui_motion.h"

#include "engine/core/math.h"
#include "engine/core/require.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"

namespace twinhand {

namespace {

constexpr float kFadeInPerSecond = 5;

}  // namespace

Routine FadeInCanvasGroup(Weak<CanvasGroup> group, const Time& time) {
    Require(group, "canvasGroup").alpha = 0;
    while (Require(group, "canvasGroup").alpha < 1) {
        CanvasGroup& g = Require(group, "canvasGroup");
        g.alpha = MoveTowards(g.alpha, 1.0f, time.deltaTime * kFadeInPerSecond);
        co_await NextFrame();
    }
    Require(group, "canvasGroup").alpha = 1;
}

void TurnLocalZ(Transform& transform, float degrees) {
    // Euler angles apply z first (q = qy * qx * qz), so turning the z angle is a turn about the
    // local z axis applied on the right.
    transform.SetLocalRotation(transform.LocalRotation() * QuatFromEuler(Vec3{0, 0, degrees}));
}

}  // namespace twinhand
