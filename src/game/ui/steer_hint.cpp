/*
 * Works in two phases: Update watches the pointer until a drag is long enough and sets fading_,
 * and from the next frame on it only lowers the alpha.
 */
#include "game/ui/steer_hint.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

void SteerHint::Start() {
    if (GetWorld().Get<SettingsStore>().GetInt(stored_keys::kSteerHintDone, 0) == 1) Object().SetActive(false);
}

void SteerHint::Update() {
    World& world = GetWorld();
    if (fading_) {
        CanvasGroup& g = Require(group, "group");
        // With fadeSeconds 0.5 a 0.02 s frame takes off 0.04. A fadeSeconds of zero or less hides
        // the hint at once instead of dividing by it.
        g.alpha = fadeSeconds > 0 ? std::max(0.0f, g.alpha - world.time.deltaTime / fadeSeconds) : 0;
        if (g.alpha <= 0) Object().SetActive(false);
        return;
    }
    const LevelManager* level = LevelManager::Instance.Get();
    if (!level || !level->levelStarted) return;
    const PointerState& pointer = world.pointer;
    // Recorded before the held test, so the frame of the press measures no travel.
    if (pointer.pressed) pressX_ = pointer.position.x;
    if (!pointer.held) return;
    if (std::fabs(pointer.position.x - pressX_) * ReferencePixelsPerScreenPixel(world) < dragDistance) return;
    fading_ = true;
    world.Get<SettingsStore>().SetInt(stored_keys::kSteerHintDone, 1);
}

}  // namespace twinhand
