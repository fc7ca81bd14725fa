/*
 * Produces warning texts in two ways: by inspecting objects at rest and by following a run.
 * PlacementWarnings and SceneWarnings are free functions that walk the live tree or world once and
 * keep nothing. RunWarnings gathers pool and spawner figures in AfterFrame, from the first frame
 * with the level started until it is completed or failed, and Warnings turns them into text
 * afterwards. Times in RunWarnings are seconds since that first started frame.
 */
#include "app/level_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/multiplier.h"
#include "game/enemies/obstacles_damage.h"
#include "game/enemies/player_multplier.h"
#include "game/enemies/rotate_gameobject.h"
#include "game/enemies/spawner.h"
#include "game/flow/finishing_line.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/scenery/level_theme.h"
#include "game/shooting/object_pooling.h"

namespace twinhand {

namespace {
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string SecondsText(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// Height is left out because placement is judged from above.
std::string Where(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(x %.1f, z %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

// The road surfaces of a level: boxes painted with the theme's road colour, each a unit box
// scaled and turned by its transform.
void FindRoads(const Transform& t, std::vector<const Transform*>& roads) {
    // The result points into the live tree, so it must not outlive the level. A road's own
    // children are searched as well.
    if (const auto* mesh = t.Object().GetComponent<MeshRenderer>();
        mesh && mesh->mesh == MeshKind::Box && mesh->paint == paint::Road)
        roads.push_back(&t);
    for (const Transform* child : t.Children()) FindRoads(*child, roads);
}

// Whether a point stands on one of the roads, seen from above.
bool OnRoad(Vec3 point, const std::vector<const Transform*>& roads) {
    // A unit box reaches 0.5 to each side of its centre, and the small extra keeps points on the
    // very edge inside despite rounding. On a road scaled 8 wide and centred at x 0, a point at x
    // 4 becomes 0.5 and is on it, while x 4.1 becomes 0.5125 and is off.
    constexpr float kHalf = 0.5f + 1e-3f;
    for (const Transform* road : roads) {
        // Going into the road's own space undoes its position, turn and scale, so one test fits
        // every road.
        const Vec3 local = road->InverseTransformPoint(point);
        if (std::fabs(local.x) <= kHalf && std::fabs(local.z) <= kHalf) return true;
    }
    return false;
}

// What stands on the road by design: enemies and both kinds of gate.
const char* PlacedKind(const GameObject& o) {
    // The first match wins, so an object is named as one kind even if it holds several of these
    // components.
    if (o.GetComponent<ObstaclesDamage>()) return "enemy";
    if (o.GetComponent<Multiplier>()) return "enemy gate";
    if (o.GetComponent<PlayerMultplier>()) return "player gate";
    return nullptr;
}

void FindOffRoad(const Transform& t, const std::vector<const Transform*>& roads, std::vector<std::string>& warnings) {
    const GameObject& o = t.Object();
    // Returning here skips the whole subtree, not just this object.
    if (o.GetComponent<RotateGameobject>()) return;  // the rig and what it carries move with the player
    if (const char* kind = PlacedKind(o); kind && !OnRoad(t.Position(), roads))
        warnings.push_back(std::string(kind) + " " + Quoted(o.Path()) + " at " + Where(t.Position()) +
                           " stands off the road; move it onto a road (or add the road it is meant for)");
    // Children are checked even when their parent was reported, so each misplaced object gets its
    // own warning.
    for (const Transform* child : t.Children()) FindOffRoad(*child, roads, warnings);
}

bool HoldsFinish(const Transform& t) {
    if (t.Object().GetComponent<FinishingLine>()) return true;
    return std::any_of(t.Children().begin(), t.Children().end(),
                       [](const Transform* child) { return HoldsFinish(*child); });
}
}  // namespace

std::vector<std::string> PlacementWarnings(const GameObject& level) {
    std::vector<std::string> warnings;
    if (!level.ActiveInHierarchy()) {
        // Climbs to the nearest ancestor that is itself switched off, since that is the one to
        // change: for a level under an active A under an inactive B, it names B.
        const Transform* parent = level.transform.Parent();
        while (parent && parent->Object().ActiveSelf()) parent = parent->Parent();
        warnings.push_back("listed level " + Quoted(level.name) + " is never reached: it stays hidden under " +
                           (parent ? Quoted(parent->Object().Path()) : std::string("its parent")) +
                           ", which is inactive; list a level object that is not inside an inactive one");
    }
    if (!HoldsFinish(level.transform))
        warnings.push_back(
            "listed level " + Quoted(level.name) +
            " is never reached to its end: it has no finishing line (a FinishingLine); add one on the rig's way");
    std::vector<const Transform*> roads;
    FindRoads(level.transform, roads);
    // With no road found, every enemy and gate would count as off the road, so the test is
    // skipped.
    if (!roads.empty()) FindOffRoad(level.transform, roads, warnings);
    return warnings;
}

std::vector<std::string> SceneWarnings(const World& world) {
    std::vector<const GameObject*> levels;  // the objects holding a rig, in no set order
    world.EachOfType<RotateGameobject>([&levels](const RotateGameobject& rig) {
        // The rig's parent is the level object; a rig at the root stands for itself. Two rigs
        // under one parent give one entry.
        const Transform* parent = rig.GetTransform().Parent();
        const GameObject* level = parent ? &parent->Object() : &rig.Object();
        if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    });
    // Sorting by path keeps the order of the warnings the same from run to run.
    std::sort(levels.begin(), levels.end(),
              [](const GameObject* a, const GameObject* b) { return a->Path() < b->Path(); });
    const GameManager* gm = GameManager::Instance.Get();
    std::vector<std::string> warnings;
    for (const GameObject* level : levels) {
        // Levels are matched by identity, not by name. Without a GameManager, every object holding
        // a rig counts as unlisted.
        const bool listed = gm && std::any_of(gm->levels.begin(), gm->levels.end(),
                                              [level](const Weak<GameObject>& l) { return l.Get() == level; });
        if (listed) continue;
        warnings.push_back("level object " + Quoted(level->Path()) +
                           " is not listed in GameManager.levels, so the game never plays it" +
                           (level->ActiveInHierarchy() ? " (and it is active: it shows in every level)" : "") +
                           "; list it there or remove it");
    }
    return warnings;
}

// Serves one run only: once ended_ is set, further frames change nothing, so another run needs a
// new object.
void RunWarnings::AfterFrame(const World& world) {
    const LevelManager* lm = LevelManager::Instance.Get();
    if (!lm || ended_) return;
    const double now = world.time.time;
    if (!started_) {
        if (!lm->levelStarted) return;
        started_ = true;
        startedAt_ = now;
    }
    const double at = now - startedAt_;
    if (const ObjectPooling* pooler = ObjectPooling::Instance.Get()) {
        // The pools' names and sizes are copied once, so Warnings can report them without the
        // pooler.
        if (pools_.empty())
            for (const ObjectPooling::Pool& pool : pooler->pools) pools_.push_back(PoolSeen{pool.tag, pool.size});
        for (PoolSeen& pool : pools_) {
            const long long takenOver = pooler->TakenOver(pool.tag);
            // Only the step from zero to a positive count sets the time, so later takeovers leave
            // the first one in place.
            if (pool.takenOver == 0 && takenOver > 0) pool.firstAt = at;
            pool.takenOver = takenOver;
        }
    }
    world.EachOfType<Spawner>([this, at](Spawner& spawner) {
        // Spawners are recognised through a weak handle, while the path is stored as text so that
        // a spawner can still be named after it is gone.
        auto seen = std::find_if(spawners_.begin(), spawners_.end(),
                                 [&spawner](const SpawnerSeen& s) { return s.spawner.Get() == &spawner; });
        if (seen == spawners_.end()) {
            // The count at first sight is only a baseline: enemies spawned before then get no
            // time.
            spawners_.push_back(SpawnerSeen{Weak<Spawner>(&spawner), spawner.Object().Path(), spawner.spawnCount, {}});
            return;
        }
        // Adds one entry for each spawn since the last frame. Going from 3 to 5 stores this
        // frame's time twice.
        for (; seen->count < spawner.spawnCount; ++seen->count) seen->spawnedAt.push_back(at);
    });
    // Tested after the pools and spawners are read, so that what happened in the final frame still
    // counts.
    if (lm->levelCompleted || lm->levelFailed) {
        ended_ = true;
        completed_ = lm->levelCompleted;
        finishAt_ = at;
    }
}

std::vector<std::string> RunWarnings::Warnings(bool rushToFinish) const {
    std::vector<std::string> warnings;
    for (const PoolSeen& pool : pools_)
        if (pool.takenOver > 0)
            warnings.push_back("pool \"" + pool.tag + "\" (" + std::to_string(pool.size) + " copies) ran dry in the " +
                               "bot's run: " + std::to_string(pool.takenOver) +
                               " copies were taken over while still in use, the first at " + SecondsText(pool.firstAt) +
                               "; make the pool larger in ObjectPooling.pools");
    // Dry pools are reported however the run ended, but finishAt_ marks a finish only when the
    // level was completed, so late spawns are judged only then.
    if (!completed_ || rushToFinish) return warnings;
    for (const SpawnerSeen& s : spawners_) {
        int late = 0;
        double last = 0;
        for (double at : s.spawnedAt)
            if (finishAt_ - at <= kLateSpawnSeconds) {
                // With a finish at 62 s and spawns at 50, 57 and 60, the gaps are 12, 5 and 2: two
                // are late, as exactly 5 still counts. Times were stored in rising order, so last
                // ends as 60 and is reported as 2.0 s before the finish.
                ++late;
                last = at;
            }
        if (late > 0)
            warnings.push_back("spawner " + Quoted(s.path) + " spawned " + std::to_string(late) + " enem" +
                               (late == 1 ? "y" : "ies") + " in the last " + SecondsText(kLateSpawnSeconds) +
                               " before the finish (the last " + SecondsText(finishAt_ - last) +
                               " before it); let it end earlier, or set rushToFinish in the level's LevelCheck if "
                               "that rush is the level's idea");
    }
    return warnings;
}

}  // namespace twinhand
