/*
 * Watches the level flags after a frame and turns a hopeless level into a fault text. AfterFrame
 * resets the per-scene state when the world's scene count changes, notes the start time and passes
 * the scene's first end to Ended, which judges it. Only endedAtOnce_ and fault_ carry over from
 * one scene to the next.
 */
#include "app/unplayable_level.h"

#include "engine/storage/settings_store.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

void UnplayableLevel::BeginScene(World& world) {
    scenesSeen_ = world.ScenesLoaded();
    started_ = false;
    ended_ = false;
    int level = 0;
    if (auto* settings = world.Find<SettingsStore>()) level = settings->GetInt(stored_keys::kCurrentLevel, 0);
    std::string object;
    if (GameManager* gm = GameManager::Instance.Get())
        for (const Weak<GameObject>& candidate : gm->levels)
            if (candidate && candidate->ActiveSelf()) object = candidate->name;
    // This text is also the key that Ended compares across reloads, for example "level 3
    // (Bridge)".
    named_ = "level " + std::to_string(level) + " (" + object + ")";
}

void UnplayableLevel::AfterFrame(World& world) {
    if (!fault_.empty()) return;
    if (world.ScenesLoaded() != scenesSeen_) BeginScene(world);
    LevelManager* lm = LevelManager::Instance.Get();
    if (!lm || ended_) return;
    if (!started_ && (lm->levelCompleted || lm->levelFailed)) return Ended(world, true);
    if (!started_ && lm->levelStarted) {
        started_ = true;
        startedAt_ = world.time.time;
    }
    if (started_ && (lm->levelCompleted || lm->levelFailed)) Ended(world, false);
}

void UnplayableLevel::Ended(World& world, bool beforeStart) {
    ended_ = true;
    const char* how = LevelManager::Instance.Get() && LevelManager::Instance->levelCompleted ? "completed" : "failed";
    if (beforeStart) {
        fault_ = named_ + " " + how +
                 " before it started, so it cannot be played; check its content (an enemy or the finishing line where "
                 "the rig starts?)";
        return;
    }
    // Start at 12.0 s and end at 12.3 s gives 0.3, below 0.5, so the name is remembered; an end at
    // 12.5 s or later clears it.
    if (world.time.time - startedAt_ >= kAtOnceSeconds) {
        endedAtOnce_.clear();
        return;
    }
    if (endedAtOnce_ == named_) {
        fault_ = named_ + " " + how +
                 " at once again after a reload (within half a second of its start), so it cannot be played; check its "
                 "content";
        return;
    }
    endedAtOnce_ = named_;
}

}  // namespace twinhand
