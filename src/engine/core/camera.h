#pragma once
// The camera: a perspective view from its object's transform, looking along the object's forward
// axis. Screen positions are pixels with the origin at the bottom left and y up; the viewport size
// is set by whoever shows the picture (the window, or the default portrait size when headless).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees, on screens 9:16 or wider (see VerticalFieldOfView)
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
    // The picture's edges as tangents of their angles from the view axis (left, right, bottom,
    // top). A 9:16 screen, or a wider portrait one, is centred, fieldOfView high. A narrower screen
    // (a 412 x 915 phone) sees as far to the sides as a 9:16 one, so nothing at the edges slips
    // out of the picture, and as far down: its extra height goes to the top, keeping the hands
    // low on the screen. A screen held sideways shows a band of the 9:16 picture (LandscapeBand),
    // across its whole width: the hands and the road ahead, larger, with less arm and sky.
    struct Extent {
        float left, right, bottom, top;
    };
    [[nodiscard]] Extent ViewExtent() const;
    static constexpr float kNarrowestAspect = 9.0f / 16.0f;

    // The part of the 9:16 picture's height a screen of this aspect shows, as fractions from its
    // bottom: all of it up to square, then less arm and sky the wider the screen, down to the
    // band from 0.3 to 0.95 at 16:9 and wider (everything about 1.5 times as large on a phone held
    // sideways; the far end of the road stays below the UI's top row).
    struct Band {
        float bottom, top;
    };
    [[nodiscard]] static Band LandscapeBand(float aspect);
    // How wide, in pixels, the part of a screen is that shows what a 9:16 screen shows from side to
    // side (the road and the hands' reach): the whole width on screens of 9:16 or narrower, a
    // column in the middle on wider ones. The UI is laid out over it.
    [[nodiscard]] static float PlayColumnWidth(Vec2 screen);
};

}  // namespace twinhand
