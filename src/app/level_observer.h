#pragma once
// Watches the game from outside, frame by frame, to report each level: which level object is
// played, when it ends and how, how many shots were fired, how many hit and how many enemies were
// killed. It only reads.
#include <string>
#include <vector>

#include "app/unplayable_level.h"
#include "engine/core/world.h"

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
    // Enemies' speeds while they walked, units a second: the fastest walking speed of their own
    // (as authored) and the fastest they were made to walk at all (a slow zone sets 10).
    float walkSpeed = 0;
    float fastestSpeed = 0;
    // The longest stretch of play (seconds) in which nothing threatened or rewarded the player
    // (see QuietMeter), and when into the level it began.
    double longestQuiet = 0;
    double longestQuietFrom = 0;
};

// Whether a moment of play is quiet: no enemy in play stands on the road ahead within
// kThreatRange units of the fail trigger, no enemy lost health in the last kActionSeconds, and no
// gate, hand-over pad or grab shield lies on the road ahead within kFeatureRange units. Ahead and
// beside are along the rig's heading; "on the road" is within kRoadHalfWidth of its line.
struct QuietMeter {
    static constexpr float kThreatRange = 40;
    static constexpr double kActionSeconds = 1;
    static constexpr float kFeatureRange = 20;
    static constexpr float kRoadHalfWidth = 4.5f;
    double quietSince = 0;  // game time the current quiet stretch began (or the last busy moment)
    double lastActionAt = -1;
    // Notes one frame at game time now; busy says whether something threatened or rewarded.
    void Frame(double now, double startedAt, bool busy, LevelReport& report);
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
    // Set once the level in play cannot be played (UnplayableLevel); the run should stop.
    [[nodiscard]] const std::string& Fault() const { return unplayable_.Fault(); }

private:
    void BeginScene();
    void Watch();

    World* world_;
    int scenesSeen_ = 0;
    bool ended_ = false;
    bool started_ = false;
    double startedAt_ = 0;  // game time the level in play started
    double sceneAt_ = 0;
    LevelReport current_;
    LevelReport report_;
    UnplayableLevel unplayable_;
    struct Watched {
        Weak<ObstaclesDamage> enemy;
        bool wasActive;
        float health;  // as last seen
    };
    std::vector<Watched> enemies_, fresh_;
    size_t enemyCount_ = 0;  // in the world at the last scan
    double lastShotClock_ = 0;
    float healthLost_ = 0;    // by every enemy this level, summed
    float damagePerHit_ = 1;  // of the gun's bullets this level
    QuietMeter quiet_;
    bool featuresFound_ = false;
    std::vector<Weak<GameObject>> features_;  // the level's gates, hand-over pads and grab shields
    // Whether a gate, pad or shield of the level lies ahead within QuietMeter::kFeatureRange.
    [[nodiscard]] bool FeatureAhead(Vec3 from, Vec3 ahead, Vec3 right);
};

}  // namespace twinhand
