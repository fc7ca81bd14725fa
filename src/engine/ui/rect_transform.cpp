#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"

namespace twinhand {

void RectTransform::Layout(const UiRect& parent) {
    const Vec2 aMin = parent.min + parent.size * anchorMin;
    const Vec2 aMax = parent.min + parent.size * anchorMax;
    const Vec2 size = aMax - aMin + sizeDelta;
    const Vec2 ref = aMin + (aMax - aMin) * pivot;
    rect_ = UiRect{-size * pivot, size};

    Transform& t = GetTransform();
    const Vec3 lp = t.LocalPosition();
    const Vec2 placed(lp);
    Vec2 target = placed;
    if (!laidOut_) {
        if (placed == Vec2(0))
            target = ref + anchoredPosition;
        else
            anchoredPosition = placed - ref;
    } else if (anchoredPosition != applied_) {
        target = ref + anchoredPosition;  // written by code: move the transform
    } else {
        // Follow what moved the transform since the last layout, then keep the offset from the anchors.
        if (t.Version() != seenVersion_) anchoredPosition = placed - anchorRef_;
        if (ref != anchorRef_) target = ref + anchoredPosition;
    }
    if (target != placed) t.SetLocalPosition({target, lp.z});
    applied_ = anchoredPosition;
    anchorRef_ = ref;
    seenVersion_ = t.Version();
    laidOut_ = true;
}

}  // namespace twinhand
