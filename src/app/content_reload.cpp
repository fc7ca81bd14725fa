#include "app/content_reload.h"

#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"

namespace twinhand {

namespace {
constexpr int kFaultsOnScreen = 5;  // what the panel holds; the log has them all

// The first kFaultsOnScreen lines of faults, and a count of the rest.
std::string FirstFaults(const std::string& faults) {
    std::string shown;
    int lines = 0, more = 0;
    size_t start = 0;
    while (start < faults.size()) {
        size_t end = faults.find('\n', start);
        if (end == std::string::npos) end = faults.size();
        if (lines++ < kFaultsOnScreen)
            shown += (shown.empty() ? "" : "\n") + faults.substr(start, end - start);
        else
            ++more;
        start = end + 1;
    }
    if (more > 0) shown += "\n... and " + std::to_string(more) + " more line(s) in the log";
    return shown;
}
}  // namespace

bool ContentReload::Reload() {
    const std::string dir = library_->Directory();
    std::string error;
    std::unique_ptr<ContentLibrary> fresh = ContentLibrary::Load(dir, types_, error);
    Log& log = world_.GetLog();
    if (!fresh) {
        faults_ = error;
        log.Error("content reload: " + dir + " did not load; still playing the last good content. Faults:");
        size_t start = 0;
        while (start < error.size()) {
            size_t end = error.find('\n', start);
            if (end == std::string::npos) end = error.size();
            log.Error("content reload: " + error.substr(start, end - start));
            start = end + 1;
        }
        message_.Show(world_, "Reload failed; playing the last good content.\n\n" + FirstFaults(error) +
                                  "\n\nFix the file and save it again (or press F5).");
        return false;
    }
    faults_.clear();
    message_.Hide(world_);
    // The scene of the old content stays until the load is applied at the start of the next frame.
    if (scenesBefore_ < 0) {
        const LevelManager* lm = LevelManager::Instance.Get();
        playAgain_ = lm && lm->levelStarted;
        scenesBefore_ = world_.ScenesLoaded();
    }
    retired_.push_back(std::move(library_));
    library_ = std::move(fresh);
    world_.SetSceneSource(library_.get());
    world_.LoadScene(world_.ActiveSceneIndex() >= 0 ? world_.ActiveSceneIndex() : 0);
    log.Info("content reload: " + dir + " loaded; the level starts again");
    return true;
}

void ContentReload::AfterFrame() {
    if (scenesBefore_ < 0 || world_.ScenesLoaded() == scenesBefore_) return;
    // The new scene has had its first frame: the game manager has shown the level.
    scenesBefore_ = -1;
    retired_.clear();
    if (GameManager* gm = GameManager::Instance.Get(); gm && playAgain_) gm->TapToPlay();
    playAgain_ = false;
}

}  // namespace twinhand
