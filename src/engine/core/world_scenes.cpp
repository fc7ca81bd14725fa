// Scene loads: by build index, pending until the next frame or at once; the scene source builds.
#include "engine/core/world.h"

#include <algorithm>
#include <string>
#include <vector>

namespace twinhand {

bool World::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        log_->Warning("no scene with build index " + std::to_string(buildIndex) +
                      " in the scene index; nothing loaded");
        return false;
    }
    // Only one index is kept, so a later request replaces an earlier one, while a bad index leaves
    // the earlier one pending.
    pendingScene_ = buildIndex;
    return true;
}

void World::UnloadScene() {
    // Walks a copy, so roots_ may change as roots are destroyed. Roots with scene index -1 outlive
    // the scene.
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (root->sceneIndex_ != -1) Destroy(*root);
    ProcessDestroys(false);
    // Follows the destroys, so that calls whose targets went with the scene are dropped too.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c.target; }), calls_.end());
}

bool World::LoadSceneNow(int buildIndex) {
    if (!HasScene(buildIndex)) {
        log_->Warning("no scene with build index " + std::to_string(buildIndex) +
                      " in the scene index; nothing loaded");
        return false;
    }
    UnloadScene();
    // Set before the build, because NewObject stamps each object with it.
    activeScene_ = buildIndex;
    ++scenesLoaded_;
    loadErrors_.clear();
    faultRepeats_.clear();
    scenes_->BuildScene(*this, buildIndex, loadErrors_);
    for (const std::string& e : loadErrors_) log_->Warning(e);
    return true;
}

}  // namespace twinhand
