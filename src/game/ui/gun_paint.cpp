/*
 * Recolours the gun's meshes when the stored unlock step changes. Awake records the authored
 * colours, and LateUpdate paints from them or from the finishes list.
 */
#include "game/ui/gun_paint.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/settings_store.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

void GunPaint::Awake() {
    authored_.clear();
    // A missing mesh still gets an entry, because LateUpdate finds colours by position in this
    // same body-then-metal order.
    for (auto* parts : {&body, &metal})
        for (const Weak<MeshRenderer>& part : *parts) authored_.push_back(part ? part->color : Color{});
}

void GunPaint::LateUpdate() {
    if (finishes.empty()) return;
    const int unlocked = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kLastAcc, 0);
    // With 3 finishes, a stored 5 gives 2 and a stored -1 gives 0.
    const int finish = std::clamp(unlocked, 0, static_cast<int>(finishes.size()) - 1);
    if (finish == shown) return;
    shown = finish;
    size_t i = 0;
    for (auto* parts : {&body, &metal})
        for (const Weak<MeshRenderer>& part : *parts) {
            const Color authored = i < authored_.size() ? authored_[i] : Color{};
            ++i;
            MeshRenderer* mesh = part.Get();
            if (!mesh) continue;
            Color c = finish == 0      ? authored
                      : parts == &body ? finishes[static_cast<size_t>(finish)].body
                                       : finishes[static_cast<size_t>(finish)].metal;
            // Finishes change the hue only; transparency stays as authored.
            c.a = authored.a;
            mesh->color = c;
        }
}

}  // namespace twinhand
