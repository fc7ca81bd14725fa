/*
 * Builds a LevelReport by polling the running game after each frame, with no hooks in the game
 * code. AfterFrame follows a level through its start, play and end; while it is in play, Watch
 * compares the enemies with what they were a frame ago to find kills and lost health, and feeds
 * the quiet meter. The finished report is handed out when the next scene has loaded, or by Flush
 * if the run stops before that. Report and Line are meant to be read after one of the two has
 * returned true.
 */
#include "app/level_observer.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/settings_store.h"
#include "game/enemies/multiplier.h"
#include "game/enemies/obstacles_damage.h"
#include "game/enemies/player_multplier.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_over_check.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "game/player/change_hand.h"
#include "game/player/gun_movement.h"
#include "game/shooting/auto_firing.h"
#include "game/shooting/bullet.h"
#include "game/shooting/player_bullet.h"

namespace twinhand {

// The stretch is measured while it grows, so one still open when the level ends counts too. With
// play started at 2 s, the last busy frame at 12 s and now at 17 s, longestQuiet becomes 5 and
// longestQuietFrom 10. Of two equal stretches the earlier is kept.
void QuietMeter::Frame(double now, double startedAt, bool busy, LevelReport& report) {
    if (busy) {
        quietSince = now;
        return;
    }
    if (now - quietSince > report.longestQuiet) {
        report.longestQuiet = now - quietSince;
        report.longestQuietFrom = quietSince - startedAt;
    }
}

bool LevelObserver::FeatureAhead(Vec3 from, Vec3 ahead, Vec3 right) {
    if (!featuresFound_) {  // the level in play is active by the time it starts
        featuresFound_ = true;
        features_.clear();
        const auto note = [this](const Component& c) {
            if (c.Object().ActiveInHierarchy()) features_.emplace_back(&c.Object());
        };
        world_->EachOfType<Multiplier>(note);
        world_->EachOfType<PlayerMultplier>(note);
        world_->EachOfType<ChangeHand>(note);
        world_->EachOfType<GunMovement>(note);
    }
    for (const Weak<GameObject>& feature : features_) {
        const GameObject* o = feature.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        // ahead and right have no height part, so a feature's height does not matter. One already
        // passed has a negative along and no longer counts.
        const Vec3 d = o->transform.Position() - from;
        const float along = glm::dot(d, ahead);
        if (along >= 0 && along <= QuietMeter::kFeatureRange &&
            std::fabs(glm::dot(d, right)) <= QuietMeter::kRoadHalfWidth)
            return true;
    }
    return false;
}

void LevelObserver::BeginScene() {
    scenesSeen_ = world_->ScenesLoaded();
    sceneAt_ = world_->time.time;
    ended_ = false;
    started_ = false;
    lastShotClock_ = 0;
    healthLost_ = 0;
    current_ = LevelReport{};
    // Read at the start of the scene, because completing the level stores the next one under this
    // key.
    if (auto* settings = world_->Find<SettingsStore>())
        current_.level = settings->GetInt(stored_keys::kCurrentLevel, 0);
    if (GameManager* gm = GameManager::Instance.Get())
        for (const Weak<GameObject>& level : gm->levels)
            if (level && level->ActiveSelf()) current_.object = level->name;
    enemies_.clear();
    enemyCount_ = 0;
    featuresFound_ = false;
    features_.clear();
}

void LevelObserver::Watch() {
    // Enemies that appear during a level (copies made by spawners) are picked up by a rescan in
    // the frame the number of enemies changes, so that none is missed however soon it dies.
    const size_t enemyCount = world_->CountOfType<ObstaclesDamage>();
    if (enemies_.empty() || enemyCount != enemyCount_) {
        enemyCount_ = enemyCount;
        // Those watched already keep what they were last seen as.
        std::sort(enemies_.begin(), enemies_.end(),
                  [](const Watched& a, const Watched& b) { return a.enemy.Get() < b.enemy.Get(); });
        fresh_.clear();
        world_->EachOfType<ObstaclesDamage>([this](ObstaclesDamage& e) {
            const auto it =
                std::lower_bound(enemies_.begin(), enemies_.end(), &e,
                                 [](const Watched& w, const ObstaclesDamage* x) { return w.enemy.Get() < x; });
            // A known enemy keeps its last seen state, so a hit or kill in the very frame of the
            // rescan is still noticed below. A new one starts from its present state and so shows
            // no loss yet.
            const bool known = it != enemies_.end() && it->enemy.Get() == &e;
            fresh_.push_back({Weak<ObstaclesDamage>(&e), known ? it->wasActive : e.Object().ActiveInHierarchy(),
                              known ? it->health : e.health});
        });
        enemies_.swap(fresh_);
    }
    const GameObject* failTrigger = nullptr;
    world_->EachOfType<GameOverCheck>([&](const GameOverCheck& check) {
        if (!failTrigger && check.IsLive()) failTrigger = &check.Object();
    });
    // Without a live fail trigger no distance or threat is worked out, and only lost health can
    // break a quiet stretch.
    const Vec3 from = failTrigger ? failTrigger->transform.Position() : Vec3(0);
    const Vec3 heading = failTrigger ? failTrigger->transform.Forward() : Vec3(0, 0, 1);
    const Vec3 ahead = Normalized(Vec3(heading.x, 0, heading.z));
    // A quarter turn on the ground: ahead (0, 0, 1) gives right (1, 0, 0).
    const Vec3 right(ahead.z, 0, -ahead.x);
    const float lostBefore = healthLost_;
    bool threatened = false;
    for (Watched& w : enemies_) {
        ObstaclesDamage* e = w.enemy.Get();
        if (!e) continue;
        const bool active = e->Object().ActiveInHierarchy();
        if (active && failTrigger && e->Object().CompareTag("Enemy")) {
            const Vec3 d = e->Object().transform.Position() - from;
            const float distance = std::sqrt(d.x * d.x + d.z * d.z);
            if (current_.closest < 0 || distance < current_.closest) current_.closest = distance;
            // The small negative limit still counts an enemy level with the trigger or up to half
            // a unit behind it.
            const float along = glm::dot(d, ahead);
            threatened = threatened || (along >= -0.5f && along <= QuietMeter::kThreatRange &&
                                        std::fabs(glm::dot(d, right)) <= QuietMeter::kRoadHalfWidth);
        }
        if (active && e->IsLive() && e->wantToMove) {
            current_.walkSpeed = std::max(current_.walkSpeed, e->defaultSpeed);
            current_.fastestSpeed = std::max(current_.fastestSpeed, e->moveSpeed);
        }
        // An enemy switched off with more than 1 health left is not a kill. wasActive must be
        // updated after this test, or the change could not be seen.
        if (w.wasActive && !active && e->health <= 1.0f) ++current_.kills;
        w.wasActive = active;
        // A pooled copy handed out again comes back with fresh health: only losses are hits.
        if (e->health < w.health) healthLost_ += w.health - e->health;
        w.health = e->health;
    }
    const double now = world_->time.time;
    // healthLost_ only grows during a level, so a rise since the top of Watch means a hit in this
    // frame. A negative lastActionAt stands for no hit yet.
    if (healthLost_ > lostBefore) quiet_.lastActionAt = now;
    const bool acted = quiet_.lastActionAt >= 0 && now - quiet_.lastActionAt <= QuietMeter::kActionSeconds;
    quiet_.Frame(now, startedAt_, threatened || acted || (failTrigger && FeatureAhead(from, ahead, right)), current_);
}

bool LevelObserver::AfterFrame() {
    unplayable_.AfterFrame(*world_);
    bool reported = false;
    if (world_->ScenesLoaded() != scenesSeen_) {
        // The report must be copied before BeginScene clears current_. A scene left before its
        // level ended gives no report.
        if (ended_) {
            report_ = current_;
            if (auto* settings = world_->Find<SettingsStore>())
                report_.coins = settings->GetInt(stored_keys::kCoins, 0);
            reported = true;
        }
        BeginScene();
    }
    LevelManager* lm = LevelManager::Instance.Get();
    if (!lm) return reported;
    // A level that ends without starting is marked as ended here, so the block that counts frames
    // and calls Watch is skipped for it.
    if (!started_ && !ended_ && (lm->levelCompleted || lm->levelFailed)) ended_ = true;
    if (!started_ && lm->levelStarted) {
        started_ = true;
        startedAt_ = world_->time.time;
        quiet_ = QuietMeter{};
        // Quiet time counts from the start of play, so an empty opening stretch is measured as
        // well.
        quiet_.quietSince = startedAt_;
        const AutoFiring* gun = AutoFiring::Instance.Get();
        damagePerHit_ =
            gun && gun->selectBulletType == SelectBullet::HumanBullet ? PlayerBullet::kDamage : Bullet::kDamage;
    }
    if (started_ && !ended_) {
        ++current_.frames;
        Watch();
        // Worked out afresh from the total instead of added up, so rounding errors do not pile up:
        // 30 health lost at 10 a hit is 3 hits.
        current_.hits = std::lround(healthLost_ / damagePerHit_);
        // The gun's clock moves exactly when it fires (with a spawn point to fire from).
        if (AutoFiring* gun = AutoFiring::Instance.Get()) {
            if (gun->NextTimeToSpawn() != lastShotClock_ && gun->bulletSpawnPoint)
                current_.shots += gun->BulletsPerShot();
            lastShotClock_ = gun->NextTimeToSpawn();
        }
        // Checked after Watch and the shot count, so the last frame's kills and shots are in the
        // report.
        if (lm->levelCompleted || lm->levelFailed) {
            ended_ = true;
            current_.completed = lm->levelCompleted;
        }
    } else if (ended_) {
        // A fail after the finishing line (or the reverse) changes the result; the later wins.
        if (lm->levelCompleted || lm->levelFailed) current_.completed = lm->levelCompleted;
    }
    return reported;
}

// Clearing ended_ makes a second call in a row return false, so PlayLevel can call this again
// after its loop.
bool LevelObserver::Flush() {
    if (!ended_) return false;
    report_ = current_;
    if (auto* settings = world_->Find<SettingsStore>()) report_.coins = settings->GetInt(stored_keys::kCoins, 0);
    ended_ = false;
    return true;
}

std::string LevelObserver::Line() const {
    const LevelReport& r = report_;
    // One line whatever the name holds: a NUL would cut it, a line break split it.
    std::string object = r.object;
    // Through unsigned char, bytes of UTF-8 letters are 0x80 or more and stay; as a signed char
    // they would be negative and turn into '?'.
    for (char& c : object)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "level=" + std::to_string(r.level) + " object=" + object +
           " result=" + (r.completed ? "completed" : "failed") + " frames=" + std::to_string(r.frames) +
           " shots=" + std::to_string(r.shots) + " kills=" + std::to_string(r.kills) +
           " coins=" + std::to_string(r.coins);
}

}  // namespace twinhand
