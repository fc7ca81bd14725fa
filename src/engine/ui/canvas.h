#pragma once
// The root of a UI tree. Its rectangle is the reference size (1080 x 1920) scaled to the screen's
// UI frame (UiFrame: the part of the screen that shows the road, inside the safe area) keeping
// the aspect: the scale is the smaller of the two frame/reference ratios, and the canvas grows in
// the other direction to fill the frame, so anchors reach the frame's edges. A canvas with a
// landscape layout lays out a screen held sideways (Landscape) over its whole safe area instead,
// at the scale of landscapeReferenceSize, with each element's LandscapeRect. Canvas pixels have
// the origin at the frame's bottom left and y up; the canvas places itself so that the world
// positions of its elements are canvas pixels. A canvas is a root object.
//
// Each frame, in its update, the canvas lays out its tree and then gives the pointer to its
// buttons (see Button). Elements draw in tree order: later siblings and children on top; the
// topmost element under the pointer that takes presses (an Image, or a Text with raycastTarget)
// decides which button, if any, the press is for.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace twinhand {

class Button;

class Canvas : public Component {
public:
    Vec2 referenceSize = kReferenceCanvasSize;
    int sortOrder = 0;  // canvases draw in increasing order
    // Whether the tree has placements for a screen held sideways (LandscapeRect); without them a
    // wide screen shows the upright layout over the road's column.
    bool landscapeLayout = false;
    Vec2 landscapeReferenceSize = kLandscapeReferenceCanvasSize;

    void Awake() override { Place(); }
    void Update() override;
    void OnDisable() override;

    // Lays out every active element of the tree for the current window size.
    void Layout();
    // Whether the canvas lays out the landscape placements now.
    [[nodiscard]] bool Landscape() const;
    // Window pixels per canvas pixel, and the canvas size in canvas pixels.
    [[nodiscard]] float Scale() const;
    [[nodiscard]] Vec2 Size() const;
    [[nodiscard]] UiRect Rect() const { return UiRect{-Size() * 0.5f, Size()}; }
    // The frame the canvas fills, in window pixels.
    [[nodiscard]] UiRect ScreenFrame() const;
    // The whole window in canvas pixels (what lies beyond the frame: the safe-area insets, and the
    // sides of a screen held sideways).
    [[nodiscard]] UiRect ScreenRect() const;
    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const;
    [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvas) const;
    // The topmost live element under a canvas point that takes presses, or nullptr.
    [[nodiscard]] GameObject* Hit(Vec2 canvasPoint) const;

private:
    // Puts the canvas where its pixels are world positions.
    void Place();
    void HandlePointer(const PointerState& pointer);
    [[nodiscard]] Button* ButtonAt(Vec2 canvasPoint) const;

    Weak<Button> pressed_;
};

// The rectangle an element of a canvas tree fills: its RectTransform's, or for an object without
// one, its parent's seen from the object's own position.
[[nodiscard]] UiRect ElementRect(const GameObject& object, const UiRect& parentRect);

}  // namespace twinhand
