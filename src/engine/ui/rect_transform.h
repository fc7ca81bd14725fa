#pragma once
// The placement of a UI element inside its parent's rectangle, in canvas pixels:
//   anchorMin/anchorMax  where the element's corners hang in the parent rect (0..1 of its size)
//   pivot                the point of the element (0..1 of its own size) that its position names
//   anchoredPosition     the pivot's offset from the anchor point
//   sizeDelta            the element's size beyond the anchors' span (its size when they meet)
// The object's Transform stays the truth for position, rotation and scale: its local position is
// the pivot's place in the parent's local space, so tweens and code may move UI elements through
// the Transform (a UI element's world position is in canvas pixels) and anchoredPosition follows.
// Writing anchoredPosition moves the Transform at the next layout; so does a change of the parent's
// size (a window resize), which keeps anchoredPosition. At its first layout an element that nobody
// placed (local x and y both 0) takes its place from anchoredPosition; one placed by its creator
// keeps that place.
//
// Layout runs in the canvas's update (before its buttons look at the pointer) and again before
// drawing, so changes made later in the frame are drawn in the same frame.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

struct UiRect {
    Vec2 min{0};
    Vec2 size{0};
    [[nodiscard]] Vec2 Max() const { return min + size; }
    [[nodiscard]] bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The element's rectangle in its own local space (the pivot at the origin), as of the last layout.
    [[nodiscard]] const UiRect& Rect() const { return rect_; }
    [[nodiscard]] Vec2 Size() const { return rect_.size; }

    // Places this element in parentRect (the parent's rectangle in the parent's local space).
    void Layout(const UiRect& parentRect);

private:
    UiRect rect_;
    Vec2 anchorRef_{0};
    Vec2 applied_{0};
    std::uint64_t seenVersion_ = 0;
    bool laidOut_ = false;
};

}  // namespace twinhand
