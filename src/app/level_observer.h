#pragma once
// Watches the game from outside, frame by frame, to report each level: which level object is
// played, when it ends and how, how many shots were fired, how many hit and how many enemies were
// killed. It only reads.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace twinhand {

class ObstaclesDamage;

struct LevelReport {
    int level = 0;
    std::string object;
    bool completed = false;
    long long frames = 0;
    long long shots = 0;
    long long kills = 0;
    long long hits = 0;  // shots that took health from an enemy
    // How near (units, on the ground) an enemy came to the rig's fail trigger; -1 when none was
    // seen. How close the calls were: lower is harder.
    float closest = -1;
    int coins = 0;
};

class LevelObserver {
public:
    explicit LevelObserver(World& world) : world_(&world) {}
    // Call after every frame. Returns true when a level has just been reported (its line is in
    // Report()): that is when the scene after a finished level loads.
    bool AfterFrame();
    // The level that ended but has not been reported yet (the run stops before the next load).
    bool Flush();
    [[nodiscard]] const LevelReport& Report() const { return report_; }
    [[nodiscard]] std::string Line() const;
    // Set once the level in play shows that it cannot be played: it ended before it started, or
    // it ended within its first moments again after the reload that followed such an end (the
    // game would reload it for ever). The text names the level; the run should stop.
    [[nodiscard]] const std::string& Fault() const { return fault_; }
    // A level that ends this soon after its start (seconds of game time) ends "at once".
    static constexpr double kAtOnceSeconds = 0.5;

private:
    void BeginScene();
    void Watch();
    void CheckEnd(bool beforeStart);
    [[nodiscard]] std::string Named() const;

    World* world_;
    int scenesSeen_ = 0;
    bool ended_ = false;
    bool started_ = false;
    double startedAt_ = 0;
    double sceneAt_ = 0;
    LevelReport current_;
    LevelReport report_;
    std::string fault_;
    // The level (number and object) whose last end came at once; empty when the last did not.
    std::string endedAtOnce_;
    struct Watched {
        Weak<ObstaclesDamage> enemy;
        bool wasActive;
        float health;  // as last seen
    };
    static constexpr long long kRescanFrames = 30;
    std::vector<Watched> enemies_, fresh_;
    size_t objectCount_ = 0;
    long long scannedAt_ = 0;
    double lastShotClock_ = 0;
    float healthLost_ = 0;    // by every enemy this level, summed
    float damagePerHit_ = 1;  // of the gun's bullets this level
};

}  // namespace twinhand
