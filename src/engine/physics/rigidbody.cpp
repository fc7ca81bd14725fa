/*
 * Enters and removes bodies in their world's Physics, if it has one, and works out where a moving
 * body is drawn between or beyond steps.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace twinhand {

void Rigidbody::OnEnable() {
    if (auto* physics = GetWorld().Find<Physics>()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = GetWorld().Find<Physics>()) physics->RemoveBody(*this);
}

Vec3 InterpolatedPosition(const Rigidbody& body, double renderTime, double lastStepTime) {
    const Vec3 here = body.GetTransform().Position();
    if (body.isKinematic || here != body.stepTo) return here;
    const double step = Time::kFixedStep;
    // With a step of 0.02 and the last one at 1.00, renderTime 0.99 gives 0.5, halfway; earlier
    // than 0.98 stays at stepFrom.
    const double alpha = std::max(0.0, (renderTime - (lastStepTime - step)) / step);
    if (alpha <= 1) return body.stepFrom + (body.stepTo - body.stepFrom) * static_cast<float>(alpha);
    return body.stepTo + body.velocity * static_cast<float>((alpha - 1) * step);
}

}  // namespace twinhand
