/*
 * Narrows both stored numbers on every read and writes only the choice, so Chosen is a valid index
 * whenever looks has entries. NextLook stores before it calls Show, which reads the choice back.
 */
#include "game/ui/wardrobe.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/stored_keys.h"
#include "game/ui/outfit.h"

namespace twinhand {

void Wardrobe::Start() { Show(); }

int Wardrobe::Unlocked() {
    const int unlocked = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kLastSkinUnlock, 0);
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs its bounds in
    // order. With four looks, a stored 9 gives 3.
    return std::clamp(unlocked, 0, std::max(0, static_cast<int>(looks.size()) - 1));
}

int Wardrobe::Chosen() {
    const int chosen = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kSelectedCharacter, 0);
    return chosen >= 0 && chosen <= Unlocked() ? chosen : 0;
}

void Wardrobe::NextLook() {
    const int next = Chosen() + 1 > Unlocked() ? 0 : Chosen() + 1;
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kSelectedCharacter, next);
    Show();
    GetWorld().EachOfType<Outfit>([](Outfit& outfit) {
        if (outfit.IsLive()) outfit.Dress();
    });
}

const Look* Wardrobe::Current(World& world) {
    const Look* look = nullptr;
    bool found = false;
    world.EachOfType<Wardrobe>([&](Wardrobe& w) {
        // The first live wardrobe decides. A separate flag is needed because look also stays null
        // when that wardrobe wears the starter.
        if (found || !w.IsLive()) return;
        found = true;
        const int chosen = w.Chosen();
        if (chosen > 0) look = &w.looks[static_cast<size_t>(chosen)];
    });
    return look;
}

void Wardrobe::Show() {
    if (GameObject* button = chooser.Get()) button->SetActive(Unlocked() > 0);
    // Chosen is 0 even for an empty list, so indexing would run past its end.
    if (looks.empty()) return;
    const Look& look = looks[static_cast<size_t>(Chosen())];
    if (Image* image = picture.Get()) image->sprite = look.picture;
    if (Text* text = nameText.Get()) text->text = look.name;
}

}  // namespace twinhand
