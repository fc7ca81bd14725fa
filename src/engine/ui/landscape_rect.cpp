/*
 * Swaps a RectTransform between its upright placement and the landscape one held here; a call that
 * repeats the current orientation changes nothing.
 */
#include "engine/ui/landscape_rect.h"

#include "engine/ui/rect_transform.h"

namespace twinhand {

bool LandscapeRect::Turn(RectTransform& rect, bool landscape) {
    if (landscape == turned_) return false;
    const Placement to = landscape ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : upright_;
    // Has to run before the assignments below overwrite rect. It saves afresh on each turn to
    // landscape, so upright values changed by code come back, while changes made to rect during
    // landscape are dropped.
    if (landscape) upright_ = {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
    rect.anchorMin = to.anchorMin;
    rect.anchorMax = to.anchorMax;
    rect.pivot = to.pivot;
    rect.anchoredPosition = to.anchoredPosition;
    rect.sizeDelta = to.sizeDelta;
    turned_ = landscape;
    return true;
}

}  // namespace twinhand
