#pragma once
// A UI text label: the string drawn inside its RectTransform with the given alignment, fontSize
// canvas pixels tall. bestFit shrinks a string that is too wide for the rectangle to fit it.
// Newlines start new lines. The renderer keeps the rendered string and renders it again only when
// the text, size or weight changes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace twinhand {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 48;
    Color color;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = true;
    bool raycastTarget = false;
};

}  // namespace twinhand
