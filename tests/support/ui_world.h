#pragma once
// A world with the UI types registered, a canvas at the root and a scripted pointer; elements
// are added in code. Positions given to the pointer are window pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/scripted_pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_types.h"
#include "support/test_world.h"

namespace twinhand::testing {

// Records the bindable calls that reach it.
class CallRecorder : public Component {
public:
    std::vector<std::string> calls;
    void Note(std::string what) { calls.push_back(std::move(what)); }
    void Count(int n) { calls.push_back("count " + std::to_string(n)); }
};

class UiWorld : public TestWorld {
public:
    UiWorld() {
        RegisterUiTypes(types);
        types.Component<CallRecorder>("CallRecorder")
            .Operation("Note", &CallRecorder::Note)
            .Operation("Count", &CallRecorder::Count);
        screen = &Get().Add(std::make_unique<Screen>());
        Get().SetPointerSource(&pointer);
        canvasObject = &Get().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // A UI element under parent (the canvas when null) with the given placement.
    RectTransform& Element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                           Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = Get().CreateObject(name, &(parent ? parent : canvasObject)->transform);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }

    // A centred button of size with an image; its bindings note "<name> press|release|click".
    Button& MakeButton(const std::string& name, Vec2 position, Vec2 size, CallRecorder& recorder) {
        GameObject& o = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size).Object();
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        auto bind = [&](const char* what) {
            return ButtonBinding{&recorder.Object(), "", "Note", {std::string(name + " " + what)}};
        };
        b.onPress.push_back(bind("press"));
        b.onRelease.push_back(bind("release"));
        b.onClick.push_back(bind("click"));
        return b;
    }

    CallRecorder& Recorder() { return Get().CreateObject("Recorder").AddComponent<CallRecorder>(); }

    // Window pixels of a canvas point.
    [[nodiscard]] Vec2 At(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    Screen* screen = nullptr;
    ScriptedPointer pointer;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace twinhand::testing
