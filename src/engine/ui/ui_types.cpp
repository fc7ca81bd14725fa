/*
 * Tells the type registry which UI enums, records and components content may name, and which of
 * their fields it may set. Each entry pairs the name used in content with a member, so renaming a
 * string changes what content has to say, while renaming a member does not. State that the
 * components work out for themselves is left unregistered.
 */
#include "engine/ui/ui_types.h"

#include "engine/content/content_file.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/landscape_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace twinhand {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Enum<FillMethod>({"none", "horizontal", "vertical", "radial"});
    // The names carry no values, so their order has to follow the declaration of TextAnchor:
    // "middleCenter" stands fifth, as MiddleCenter does with value 4. A new anchor needs its name
    // at the same place in both lists.
    registry.Enum<TextAnchor>({"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight",
                               "lowerLeft", "lowerCenter", "lowerRight"});
    registry.Component<Canvas>("Canvas")
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("landscapeLayout", &Canvas::landscapeLayout)
        .Field("landscapeReferenceSize", &Canvas::landscapeReferenceSize);
    // Only the authored placement is listed. The rectangle and the values remembered between
    // layouts are left out because Layout computes them.
    registry.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // The field names match those of RectTransform, so a landscape placement is written the same
    // way as an upright one. The saved upright placement and the current orientation stay private
    // to Turn.
    registry.Component<LandscapeRect>("LandscapeRect")
        .Field("anchorMin", &LandscapeRect::anchorMin)
        .Field("anchorMax", &LandscapeRect::anchorMax)
        .Field("pivot", &LandscapeRect::pivot)
        .Field("anchoredPosition", &LandscapeRect::anchoredPosition)
        .Field("sizeDelta", &LandscapeRect::sizeDelta);
    // fillAmount goes through ImageFields::FillAmount with FieldRef, unlike the other fields,
    // which are bound directly to their members.
    registry.Component<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillMethod", &Image::fillMethod)
        .FieldRef("fillAmount", &ImageFields::FillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("raycastTarget", &Image::raycastTarget);
    // The string is the one field here with a rule attached, bounding its bytes and its lines; the
    // byte limit is not a count of characters, since one UTF-8 character can take several bytes.
    registry.Component<Text>("Text")
        .Field("text", &Text::text, TextWithin(content_limits::kTextBytes, content_limits::kTextLines))
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("bestFit", &Text::bestFit)
        .Field("raycastTarget", &Text::raycastTarget);
    registry.Component<CanvasGroup>("CanvasGroup").Field("alpha", &CanvasGroup::alpha);
    registry.Record<ButtonBinding>("ButtonBinding")
        .Field("target", &ButtonBinding::target)
        .Field("component", &ButtonBinding::component)
        .Field("operation", &ButtonBinding::operation)
        .Field("argument", &ButtonBinding::argument);
    registry.Component<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Field("onClick", &Button::onClick)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

}  // namespace twinhand
