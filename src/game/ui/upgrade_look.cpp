/*
 * Compares the stored levels with the copies from the last pass and touches the parts only where
 * one differs. The first pass, while seen_ is false, applies every level but counts none as a
 * purchase.
 */
#include "game/ui/upgrade_look.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

void UpgradeLook::LateUpdate() {
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    const int levels[3] = {store.GetInt(stored_keys::kSpeedLevel, 0), store.GetInt(stored_keys::kScoreLevel, 0),
                           store.GetInt(stored_keys::kCashLevel, 0)};
    const std::vector<Weak<GameObject>>* parts[3] = {&speedParts, &scoreParts, &cashParts};
    GameObject* popped = model.Get();
    bool bought = false;
    for (int u = 0; u < 3; ++u) {
        if (seen_ && levels[u] == levels_[u]) continue;
        bought |= seen_ && levels[u] > levels_[u];
        levels_[u] = levels[u];
        // With levelsPerPart 2, parts 0, 1 and 2 show from levels 1, 3 and 5.
        for (size_t i = 0; i < parts[u]->size(); ++i)
            if (GameObject* part = (*parts[u])[i].Get())
                part->SetActive(levels[u] >= 1 + static_cast<int>(i) * std::max(1, levelsPerPart));
    }
    // Must be read before the first pop, or the enlarged size would become the resting one.
    if (!seen_ && popped) modelScale_ = popped->transform.LocalScale().x;
    seen_ = true;
    if (bought) pop_ = popScale;
    if (!popped || pop_ == 1) return;
    // The clamp stops a long frame from overshooting 1.
    pop_ += (1 - pop_) * std::clamp(GetWorld().time.deltaTime * popDecay, 0.0f, 1.0f);
    if (pop_ < 1.005f) pop_ = 1;
    popped->transform.SetLocalScale(Vec3(modelScale_ * pop_));
}

}  // namespace twinhand
