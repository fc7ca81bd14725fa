#pragma once
// The camera: a perspective view from its object's transform, looking along the object's forward
// axis. Screen positions are pixels with the origin at the bottom left and y up; the viewport size
// is set by whoever shows the picture (the window, or the default portrait size when headless).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace twinhand {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundTop{0.55f, 0.75f, 0.95f, 1};
    Color backgroundBottom{0.95f, 0.9f, 0.8f, 1};
    Vec2 pixelSize{540, 960};

    // The main camera of the world: the first live camera tagged "MainCamera", else the first live one.
    [[nodiscard]] static Camera* Main(World& world);

    // World point at a screen position and a distance along the view axis from the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screen, float depth) const;
    // Screen position (x, y in pixels) and depth along the view axis (z) of a world point.
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Mat4 ViewMatrix() const;
    [[nodiscard]] Mat4 ProjectionMatrix() const;
};

}  // namespace twinhand
