/*
 * Finds the world's main camera and converts between world space and the screen. ViewExtent turns
 * the field of view and viewport size into edge tangents, and both point conversions and the
 * projection matrix are built from it, so they agree on the framing. LandscapeBand feeds
 * ViewExtent and PlayColumnWidth alike, which keeps the column aligned with the picture.
 */
#include "engine/core/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace twinhand {

namespace {

// Depth first in scene order: the first live camera tagged "MainCamera", remembering the first
// live camera of any tag on the way.
Camera* FindMain(const GameObject& o, Camera*& firstLive) {
    // An inactive object's children are inactive in the hierarchy too, so the whole subtree can be
    // skipped.
    if (!o.ActiveInHierarchy()) return nullptr;
    for (const auto& c : o.Components()) {
        auto* camera = dynamic_cast<Camera*>(c.get());
        if (!camera || !camera->IsLive()) continue;
        if (o.CompareTag("MainCamera")) return camera;
        if (!firstLive) firstLive = camera;
    }
    for (const Transform* child : o.transform.Children())
        if (Camera* found = FindMain(child->Object(), firstLive)) return found;
    return nullptr;
}

// The main camera found last in a world, so that Main does not walk the scene on every call; a
// service of its own, added on first use.
class MainCameraCache final : public Service {
public:
    Weak<Camera> camera;
};

}  // namespace

Camera* Camera::Main(World& world) {
    MainCameraCache* known = world.Find<MainCameraCache>();
    Weak<Camera>& cache = (known ? *known : world.Add(std::make_unique<MainCameraCache>())).camera;
    // The cached camera serves while it exists, is live and keeps its tag; scene order is not
    // consulted again until one of these fails.
    if (Camera* cached = cache.Get(); cached && cached->IsLive() && cached->Object().CompareTag("MainCamera"))
        return cached;
    Camera* firstLive = nullptr;
    Camera* found = nullptr;
    for (const GameObject* root : world.Roots())
        if ((found = FindMain(*root, firstLive))) break;
    // Only a tagged camera is cached. With just the fallback the handle stays empty and the next
    // call walks the scene again, so a camera tagged later is noticed.
    cache = found;
    return found ? found : firstLive;
}

Camera::Band Camera::LandscapeBand(float aspect) {
    constexpr float kBottom = 0.3f, kTop = 0.95f, kFullFrom = 16.0f / 9.0f;
    // At 4:3, t is (1/3) / (7/9), about 0.43, and the band runs from about 0.13 to 0.98.
    const float t = std::clamp((aspect - 1) / (kFullFrom - 1), 0.0f, 1.0f);
    return {kBottom * t, 1 - (1 - kTop) * t};
}

float Camera::PlayColumnWidth(Vec2 screen) {
    // The negated tests also catch NaN sizes.
    if (!(screen.y > 0) || !(screen.x > 0)) return screen.x;
    const float aspect = screen.x / screen.y;
    if (aspect <= kNarrowestAspect) return screen.x;
    const Band band = LandscapeBand(aspect);
    // At 1920 x 1080 the band is 0.65 high, giving 1080 * 0.5625 / 0.65, about 935 pixels.
    return std::min(screen.x, screen.y * kNarrowestAspect / (band.top - band.bottom));
}

Camera::Extent Camera::ViewExtent() const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = pixelSize.y > 0 ? pixelSize.x / pixelSize.y : kNarrowestAspect;
    // A zero width would otherwise reach the division by aspect below.
    if (!(aspect > 0)) return {-tanHalf * kNarrowestAspect, tanHalf * kNarrowestAspect, -tanHalf, tanHalf};
    if (!(aspect < kNarrowestAspect)) {
        const Band band = LandscapeBand(aspect);
        // Maps height fractions 0..1 to -tanHalf..tanHalf: at 60 degrees, 0.3 and 0.95 become
        // about -0.23 and 0.52.
        const float bottom = tanHalf * (2 * band.bottom - 1), top = tanHalf * (2 * band.top - 1);
        const float halfWidth = (top - bottom) * 0.5f * aspect;
        return {-halfWidth, halfWidth, bottom, top};
    }
    const float halfWidth = tanHalf * kNarrowestAspect;
    // For 412 x 915 at 60 degrees the top rises from about 0.577 to 0.865, while the bottom stays
    // put.
    return {-halfWidth, halfWidth, -tanHalf, -tanHalf + 2 * halfWidth / aspect};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float depth) const {
    const Transform& t = GetTransform();
    const Extent e = ViewExtent();
    const Vec2 f = screen / pixelSize;
    const Vec3 view{(e.left + (e.right - e.left) * f.x) * depth, (e.bottom + (e.top - e.bottom) * f.y) * depth, depth};
    return t.Position() + t.Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 view = glm::inverse(t.Rotation()) * (world - t.Position());
    const Extent e = ViewExtent();
    // A point behind the camera still yields coordinates, mirrored, so callers must check that the
    // returned z is positive.
    const Vec2 f{(view.x / view.z - e.left) / (e.right - e.left), (view.y / view.z - e.bottom) / (e.top - e.bottom)};
    const Vec2 screen = f * pixelSize;
    return {screen.x, screen.y, view.z};
}

Mat4 Camera::ViewMatrix() const {
    // The camera looks along its forward axis (+z); a GL view looks down -z, hence the flip.
    const Transform& t = GetTransform();
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()) * glm::scale(Mat4(1), Vec3(1, 1, -1));
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    const Extent e = ViewExtent();
    const float n = nearClipPlane;
    // Tangents times the near distance give the edges on the near plane. Bottom and top may be
    // unsymmetrical, hence a frustum rather than a symmetric perspective.
    return glm::frustum(e.left * n, e.right * n, e.bottom * n, e.top * n, n, farClipPlane);
}

}  // namespace twinhand
