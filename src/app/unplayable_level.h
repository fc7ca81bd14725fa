#pragma once
// Notices a level that cannot be played, for every way of running the game (headless, window,
// screenshot): it ended before it started, or it ended within its first moments again after the
// reload that followed such an end. The game would reload it for ever; the run should stop with
// the text of Fault(), which names the level.
#include <string>

#include "engine/core/world.h"

namespace twinhand {

class UnplayableLevel {
public:
    // Call after every frame; the fault stays once found.
    void AfterFrame(World& world);
    [[nodiscard]] const std::string& Fault() const { return fault_; }
    // A level that ends this soon after its start (seconds of game time) ends "at once".
    static constexpr double kAtOnceSeconds = 0.5;

private:
    void BeginScene(World& world);
    void Ended(World& world, bool beforeStart);

    int scenesSeen_ = -1;
    bool started_ = false;
    bool ended_ = false;
    double startedAt_ = 0;
    std::string named_;  // "level N (object name)" of the scene in play
    // The level whose last end came at once; empty when the last did not.
    std::string endedAtOnce_;
    std::string fault_;
};

}  // namespace twinhand
