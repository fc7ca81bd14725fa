/*
 * Turns three stored levels and one coin total into labels and button states, and sells one level
 * per press. A press reads its level afresh, finds the price, checks the coins, then pays and
 * stores the level. SetProgress follows and redraws all three rows, because spending on one
 * upgrade can put the others out of reach. Its arrays all run speed, score, cash, so index i means
 * the same upgrade in each.
 */
#include "game/ui/upgrade_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {

constexpr const char* kLevelPrefix = "LEVEL ";
constexpr const char* kNoPriceText = "MAX";

// The price of the purchase from level to level + 1, or nullptr when costs has none.
const int* PriceAt(const std::vector<int>& costs, int level) {
    // With three costs, levels 0 to 2 have a price and level 3 is the top. The pointer returned
    // points into costs, so it holds only while that list is unchanged.
    if (level < 0 || level >= static_cast<int>(costs.size())) return nullptr;
    return &costs[static_cast<size_t>(level)];
}

// What the purchase from level to level + 1 does; the last entry past the list's end.
const std::string* EffectAt(const std::vector<std::string>& effects, int level) {
    // The empty test has to come first, since size() - 1 on an empty list wraps to a huge number.
    // With two effects, level 5 reads entry 1.
    if (effects.empty() || level < 0) return nullptr;
    return &effects[std::min(static_cast<size_t>(level), effects.size() - 1)];
}

}  // namespace

void UpgradeManager::Start() { SetProgress(); }

void UpgradeManager::SetProgress() {
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    const int levels[3] = {store.GetInt(stored_keys::kSpeedLevel, 0), store.GetInt(stored_keys::kScoreLevel, 0),
                           store.GetInt(stored_keys::kCashLevel, 0)};
    // All nine required labels and buttons are fetched before any is written, so a missing one
    // raises its fault with the rows still untouched.
    Text* levelTexts[3] = {&Require(levelTextOne, "levelTextOne"), &Require(levelTextTwo, "levelTextTwo"),
                           &Require(levelTextThree, "levelTextThree")};
    Text* priceTexts[3] = {&Require(cashTextOne, "cashTextOne"), &Require(cashTextTwo, "cashTextTwo"),
                           &Require(cashTextThree, "cashTextThree")};
    Button* buttons[3] = {&Require(speedBtn, "speedBtn"), &Require(scoreBtn, "scoreBtn"), &Require(cashBtn, "cashBtn")};

    for (int i = 0; i < 3; ++i) levelTexts[i]->text = kLevelPrefix + std::to_string(levels[i]);
    for (int i = 0; i < 3; ++i) {
        const int* price = PriceAt(costs, levels[i]);
        priceTexts[i]->text = price ? std::to_string(*price) : kNoPriceText;
    }
    for (int i = 0; i < 3; ++i) {
        const int* price = PriceAt(costs, levels[i]);
        // The price is tested first, so at the top level there is nothing to dereference. Coins
        // equal to the price are enough.
        buttons[i]->interactable = price && GetCurrentCoins() >= *price;
    }
    // Fetched with Get rather than Require because these labels may be unset; a row without a
    // label or without effects is skipped.
    Text* effectTexts[3] = {effectTextOne.Get(), effectTextTwo.Get(), effectTextThree.Get()};
    const std::vector<std::string>* effects[3] = {&speedEffects, &scoreEffects, &cashEffects};
    for (int i = 0; i < 3; ++i)
        if (const std::string* effect = EffectAt(*effects[i], levels[i]); effect && effectTexts[i])
            effectTexts[i]->text = *effect;
}

void UpgradeManager::SpeedButton() {
    const int level = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kSpeedLevel, 0);
    // Affordability is checked again because the button's state dates from the last SetProgress
    // and the coin total may have changed since.
    if (const int* price = PriceAt(costs, level); price && GetCurrentCoins() >= *price)
        PurchaseSpeed(*price, level + 1);
    SetProgress();
}

void UpgradeManager::ScoreButton() {
    const int level = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kScoreLevel, 0);
    // The costs are shared but the level is the upgrade's own: with speed at 2 and score at 0, the
    // next prices are costs[2] and costs[0].
    if (const int* price = PriceAt(costs, level); price && GetCurrentCoins() >= *price)
        PurchaseScore(*price, level + 1);
    SetProgress();
}

void UpgradeManager::CashButton() {
    const int level = GetWorld().Get<SettingsStore>().GetInt(stored_keys::kCashLevel, 0);
    if (const int* price = PriceAt(costs, level); price && GetCurrentCoins() >= *price) PurchaseCash(*price, level + 1);
    SetProgress();
}

void UpgradeManager::PurchaseSpeed(int purchaseAmount, int lvl) {
    // Stays in scope until the function returns, so it spans both the payment and the new level.
    SettingsChanges purchase(GetWorld().Get<SettingsStore>());
    DecrementCash(purchaseAmount);
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kSpeedLevel, lvl);
}

void UpgradeManager::PurchaseScore(int purchaseAmount, int lvl) {
    SettingsChanges purchase(GetWorld().Get<SettingsStore>());
    DecrementCash(purchaseAmount);
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kScoreLevel, lvl);
}

void UpgradeManager::PurchaseCash(int purchaseAmount, int lvl) {
    SettingsChanges purchase(GetWorld().Get<SettingsStore>());
    DecrementCash(purchaseAmount);
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kCashLevel, lvl);
}

// Asked of the GameManager on every call, with no copy kept here. Without one the fault ends the
// press before anything is bought.
int UpgradeManager::GetCurrentCoins() { return Require(GameManager::Instance, "GameManager.Instance").GetCoins(); }

void UpgradeManager::DecrementCash(int amount) {
    Require(GameManager::Instance, "GameManager.Instance").DecreaseTotalCoinsBy(amount);
}

}  // namespace twinhand
