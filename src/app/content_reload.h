#pragma once
// Reloads the content from disk into a running game, for a designer who changed a file (the
// window's reload key and --watch-content). Content that loads replaces the world's and restarts
// the level in play: the game scene loads again at the start of the next frame, at the stored
// level (progress is the settings store's and stays), and a level that was being played starts at
// once, without the start screen. Content that does not load changes nothing: the game goes on
// with the last good content, and the faults go to the log and onto the screen until a reload
// succeeds.
//
// What a reload does not renew: sounds (the sound registry is kept across scene loads) and
// sprites and fonts (the renderer's, read once).
#include <memory>
#include <string>
#include <vector>

#include "app/reload_message.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"

namespace twinhand {

class ContentReload {
public:
    // library: the world's content, owned by the caller and replaced here on each good reload.
    ContentReload(World& world, const TypeRegistry& types, std::unique_ptr<ContentLibrary>& library)
        : world_(world), types_(types), library_(library) {}

    // Loads the content folder again; false (with the faults logged and shown) when it does not load.
    bool Reload();
    // Call after every frame: starts the restarted level and lets the replaced content go once
    // the new scene is in.
    void AfterFrame();

    // The faults of the last reload, one a line; "" once one succeeded.
    [[nodiscard]] const std::string& Faults() const { return faults_; }
    [[nodiscard]] const ReloadMessage& Message() const { return message_; }

private:
    World& world_;
    const TypeRegistry& types_;
    std::unique_ptr<ContentLibrary>& library_;
    // Replaced content whose scene objects may still exist: until the scene load is applied.
    std::vector<std::unique_ptr<ContentLibrary>> retired_;
    int scenesBefore_ = -1;  // ScenesLoaded() when the reload asked for the scene (-1: none asked)
    bool playAgain_ = false;
    std::string faults_;
    ReloadMessage message_;
};

}  // namespace twinhand
