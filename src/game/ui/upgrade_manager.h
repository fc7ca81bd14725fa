#pragma once
// Three upgrades (speed, score, cash) bought with coins. Each level is stored ("SpeedLevel",
// "ScoreLevel", "CashLevel") and is also the index of its next price in the shared costs list.
// Each row shows "LEVEL n" and the next price; a button is interactable only when the coin total
// covers that price. An upgrade whose level has no entry in costs shows "MAX" and its button is
// off. A row's effect label, when set, shows what the next purchase does (entry n of its effects
// list at level n; at the top level the list's entry there, when it has one, else the last entry).
// Labels and buttons are refreshed before the first frame and after every press only.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace twinhand {

class Button;
class Text;

class UpgradeManager : public Component {
public:
    Weak<Button> speedBtn;
    Weak<Button> scoreBtn;
    Weak<Button> cashBtn;
    Weak<Text> levelTextOne;                // speed level
    Weak<Text> levelTextTwo;                // score level
    Weak<Text> levelTextThree;              // cash level
    Weak<Text> cashTextOne;                 // next speed price
    Weak<Text> cashTextTwo;                 // next score price
    Weak<Text> cashTextThree;               // next cash price
    std::vector<int> costs;                 // entry n: the price of going from level n to n + 1
    Weak<Text> effectTextOne;               // optional: what the next speed level does
    Weak<Text> effectTextTwo;               // the same for score
    Weak<Text> effectTextThree;             // and cash
    std::vector<std::string> speedEffects;  // entry n: what going from level n to n + 1 does
    std::vector<std::string> scoreEffects;
    std::vector<std::string> cashEffects;

    void Start() override;

    // Buy when affordable, then refresh every row either way.
    void SpeedButton();
    void ScoreButton();
    void CashButton();

private:
    void SetProgress();
    // Pay purchaseAmount and store lvl as the upgrade's new level.
    void PurchaseSpeed(int purchaseAmount, int lvl);
    void PurchaseScore(int purchaseAmount, int lvl);
    void PurchaseCash(int purchaseAmount, int lvl);
    [[nodiscard]] int GetCurrentCoins();
    void DecrementCash(int amount);
};

}  // namespace twinhand
