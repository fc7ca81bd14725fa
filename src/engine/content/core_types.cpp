/*
 * Binds the field names that content files write for the Camera component to the members they set,
 * which also makes them appear in the content schema.
 */
#include "engine/content/core_types.h"

#include "engine/core/camera.h"

namespace twinhand {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundTop", &Camera::backgroundTop)
        .Field("backgroundBottom", &Camera::backgroundBottom);
}

}  // namespace twinhand
