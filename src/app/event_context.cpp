#include "app/event_context.h"

#include "engine/storage/settings_store.h"
#include "game/flow/game_manager.h"
#include "game/flow/stored_keys.h"
#include "game/ui/distance_bar.h"

namespace twinhand {

namespace {
const DistanceBar* FindDistanceBar(const Transform& t) {
    if (const DistanceBar* bar = t.Object().GetComponent<DistanceBar>()) return bar;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (const DistanceBar* bar = FindDistanceBar(t.Child(i))) return bar;
    return nullptr;
}
}  // namespace

EventContext LevelEventContext(World& world) {
    EventContext c;
    c.gameTime = world.time.time;
    int stored = 0;
    if (auto* settings = world.Find<SettingsStore>()) {
        c.coins = settings->GetInt(stored_keys::kCoins, 0);
        stored = settings->GetInt(stored_keys::kCurrentLevel, 0);
    }
    if (GameManager* gm = GameManager::Instance.Get(); gm && !gm->levels.empty() && stored >= 0) {
        c.levelIndex = stored % static_cast<int>(gm->levels.size());  // the level played, as GameManager wraps it
        if (const GameObject* level = gm->levels[static_cast<size_t>(c.levelIndex)].Get()) c.levelName = level->name;
    }
    // The first distance bar in scene order. The game has one: its type list names it without a
    // walk through every object of the scene (which an event would otherwise cost).
    const DistanceBar* bar = nullptr;
    size_t bars = 0;
    world.EachOfType<DistanceBar>([&](const DistanceBar& b) {
        bar = &b;
        ++bars;
    });
    if (bars != 1) {
        bar = nullptr;
        for (GameObject* root : world.Roots())
            if ((bar = FindDistanceBar(root->transform))) break;
    }
    if (bar) c.progress = bar->shown;
    return c;
}

}  // namespace twinhand
