#include "game/ui/play_bonus.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/shooting/player_bullet.h"
#include "game/ui/kill_counter.h"

namespace twinhand {
namespace {

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void PlayBonus::Start() {
    World& world = GetWorld();
    // The in-game panel (and its counter) is hidden by now: take the count it kept.
    kills = 0;
    world.EachOfType<KillCounter>([&](const KillCounter& counter) { kills = std::max(kills, counter.kills); });
    // Clones are the player bullets that run on legs: tagged "Player".
    clones = 0;
    world.EachOfType<PlayerBullet>([&](const PlayerBullet& runner) {
        if (runner.IsLive() && runner.Object().CompareTag("Player")) ++clones;
    });
    bonus = (killsPerCoin > 0 ? kills / killsPerCoin : 0) + clones * coinsPerClone;
    if (Text* label = text.Get()) {
        std::string earned = Counted(kills, "KILL", "KILLS");
        if (clones > 0) earned += " + " + Counted(clones, "CLONE", "CLONES");
        label->text = "+" + std::to_string(bonus) + " BONUS  (" + earned + ")";
    }
}

void PlayBonus::Pay() {
    if (paid_) return;
    paid_ = true;
    if (bonus > 0) Require(GameManager::Instance, "GameManager.Instance").IncreaseTotalCoinsBy(bonus);
}

}  // namespace twinhand
