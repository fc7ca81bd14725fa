#pragma once
// The gun paints the start screen's unlock bar gives: on the gun, it paints its meshes in the
// finish of the newest unlocked step (stored "LastAcc", entry 0 being the paint the gun starts
// with, which keeps the authored colours). Checked after every frame, so the gun shows a paint
// the bar unlocks on the start screen at once. Only colours change.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace twinhand {

class MeshRenderer;

// One paint: the colour of the gun's body and of its metal parts.
struct GunFinish {
    Color body;
    Color metal;
};

class GunPaint : public Component {
public:
    std::vector<GunFinish> finishes;  // in the order of the bar's items
    std::vector<Weak<MeshRenderer>> body;
    std::vector<Weak<MeshRenderer>> metal;
    int shown = -1;  // run time: the finish painted

    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<Color> authored_;  // body, then metal
};

}  // namespace twinhand
