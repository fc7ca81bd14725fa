#pragma once
// A UI button. The canvas hands it the pointer: a press that starts on the button calls onPress;
// the release of that press calls onRelease and then, when the pointer is still on the button,
// onClick. A press that starts elsewhere clicks nothing, and a button that is not interactable
// (or not live) calls nothing. Each list calls its bindings in order, each an operation by name on
// a component of the target object (see ButtonBinding).
//
// The button tints the Image on its own object: normalColor at rest, pressedColor while held
// down on it, disabledColor while not interactable.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/type_info.h"

namespace twinhand {

struct ButtonBinding {
    Weak<GameObject> target;
    std::string component;  // type name; empty: the first component of target that has the operation
    std::string operation;
    OperationArg argument;  // null, true/false, a number or a string
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onPress;
    std::vector<ButtonBinding> onRelease;
    std::vector<ButtonBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};

    // Interactable and live: only then does the pointer reach it.
    [[nodiscard]] bool Usable() const { return interactable && IsLive(); }
    // Held down by the pointer, which is still on it.
    [[nodiscard]] bool Pressed() const { return held_; }
    [[nodiscard]] Color Tint() const { return !interactable ? disabledColor : held_ ? pressedColor : normalColor; }

    // Calls each binding in order. A binding that reaches nothing logs one warning naming this
    // button and the binding, and the rest still run.
    void Fire(const std::vector<ButtonBinding>& bindings);

private:
    friend class Canvas;
    bool held_ = false;
};

}  // namespace twinhand
