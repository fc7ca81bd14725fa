#pragma once
// Faults of content met inside a callback: gameplay code states what it needs, and a missing
// reference or an index out of range abandons the rest of that callback (or routine step) with one
// warning naming the object, the component and the fault. The frame goes on.
//
// `what` names the reference the way a maintainer finds it, in one of these forms:
//   a field, or an entry of a list field, as content names it     "levels"
//   a field of the records in a list field                        "pools.prefab"
//   a singleton or a world lookup, as the code names it           "LevelManager.Instance", "Camera.Main"
//   a field of another component, reached through its singleton   "GameManager.Instance.startPanel",
//     (only where the check runs on behalf of that other one)     "AudioManager.instance.sounds.source"
//   a component looked up on an object                            "CanvasGroup on refreshPanel"
//   the parent of an object                                       "parent of tutorialHand"
// An object is a field ("refreshPanel"), "this object", "parent of <object>", "child of <object>",
// or, for one met at run time, its role ("the entering object"). A field the component fills itself is named by
// the lookup that filled it ("Rigidbody on this object"), and a copy of a template by the
// template's field (a copy is missing only when its template is), since those are what to mend.
// The warning then reads, for example:
//   Canvas/StartPanel: StartPanelController.TapToPlayButton: missing reference 'CanvasGroup on parent of tutorialHand'
//   Canvas/StartPanel: StartUnlockController.Start: index 1 out of range of 'progressDisplays' (size 1)
// A fault that is neither a missing reference nor an index goes to RaiseFault as one sentence that
// names the object by its path and the field it came from in quotes, then what is wrong with it:
//   Canvas/StartPanel: StartUnlockController.Start: segment 'Canvas/StartPanel/Bar/Seg1' of 'progresses' has no child
//   to serve as its filled mark
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace twinhand {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseFault(const std::string& what);

template <class T>
T& Require(const Weak<T>& handle, const char* what) {
    T* t = handle.Get();
    if (!t) RaiseFault(std::string("missing reference '") + what + "'");
    return *t;
}

template <class T>
T& Require(T* pointer, const char* what) {
    if (!pointer) RaiseFault(std::string("missing reference '") + what + "'");
    return *pointer;
}

template <class T>
T& RequireAt(std::vector<T>& list, long long index, const char* what) {
    if (index < 0 || index >= static_cast<long long>(list.size()))
        RaiseFault(std::string("index ") + std::to_string(index) + " out of range of '" + what + "' (size " +
                   std::to_string(list.size()) + ")");
    return list[static_cast<size_t>(index)];
}

}  // namespace twinhand
