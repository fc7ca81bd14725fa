/*
 * Smooths the coin label by subtracting a held-back part from the stored total. Each LateUpdate
 * first detects a new rise, then shrinks the held part according to the volley's arrivals, and
 * finally writes the difference to the label.
 */
#include "game/ui/coin_counter_rise.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/ui/coins_reward.h"

namespace twinhand {

void CoinCounterRise::Start() {
    if (GameManager* game = GameManager::Instance.Get()) stored_ = game->GetCoins();
    shown = stored_;
}

void CoinCounterRise::LateUpdate() {
    GameManager* game = GameManager::Instance.Get();
    Text* text = label.Get();
    if (!game || !text) return;
    const double now = GetWorld().time.time;
    const int stored = game->GetCoins();
    const CoinsReward* coins = volley.Get();
    if (stored > stored_ && coins && coins->IsLive() && coins->amount > 0) {
        // A rise during an earlier hand-out adds what is still held, so the label does not jump.
        heldAtStart_ = held_ + (stored - stored_);
        landedBefore_ = coins->counter;
        coinsLeft_ = std::max(1, coins->amount - coins->counter);
        heldSince_ = now;
    }
    stored_ = stored;
    if (heldAtStart_ > 0 && coins) {
        const int landed = coins->counter - landedBefore_;
        const float left = 1.0f - static_cast<float>(landed) / static_cast<float>(coinsLeft_);
        // For a rise from 100 to 130 with 8 coins, 2 landed leave 0.75: ceil(22.5) = 23 is held
        // and 107 shown.
        held_ = left <= 0 ? 0 : static_cast<int>(std::ceil(static_cast<float>(heldAtStart_) * left));
    }
    if (!coins || now - heldSince_ > holdSeconds) held_ = 0;
    if (held_ == 0) heldAtStart_ = 0;
    shown = stored - held_;
    text->text = std::to_string(shown);
}

}  // namespace twinhand
