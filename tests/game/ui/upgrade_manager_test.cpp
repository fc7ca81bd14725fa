/*
 * Buys upgrades through the three buttons of one manager and checks the coins, the stored levels
 * and the text of each row. A stored level is also the index of the next price: at level n the
 * next purchase costs costs[n], and past the end of the list the row shows MAX. The rows share one
 * coin total, so a purchase in one row can disable the buttons of the others. Starting levels have
 * to be stored before Build, which ends with the step that fills in the rows.
 */
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/upgrade_manager.h"
#include "menu_scene.h"

namespace twinhand::testing {
namespace {

// Prices 100, 200, 400 for every upgrade.
class UpgradeTest : public MenuScene {
protected:
    void Build(int coins) {
        Store().SetInt("Coins", coins);
        upgrades = &w.Spawn<UpgradeManager>("Upgrades");
        upgrades->costs = {100, 200, 400};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = &w.Spawn<Button>("Button" + std::to_string(i));
            levels[i] = &w.Spawn<Text>("Level" + std::to_string(i));
            prices[i] = &w.Spawn<Text>("Price" + std::to_string(i));
        }
        // Index 0 is speed, 1 is score and 2 is cash in all three arrays; Row and the tests rely
        // on this order.
        upgrades->speedBtn = buttons[0];
        upgrades->scoreBtn = buttons[1];
        upgrades->cashBtn = buttons[2];
        upgrades->levelTextOne = levels[0];
        upgrades->levelTextTwo = levels[1];
        upgrades->levelTextThree = levels[2];
        upgrades->cashTextOne = prices[0];
        upgrades->cashTextTwo = prices[1];
        upgrades->cashTextThree = prices[2];
        w.Step(kFrame);
    }
    // "level/price/enabled" for one row.
    [[nodiscard]] std::string Row(int i) const {
        return levels[i]->text + "/" + prices[i]->text + "/" + (buttons[i]->interactable ? "on" : "off");
    }
    // Gives -1 when no coins are stored, so a missing key differs from a balance of 0.
    [[nodiscard]] int Coins() { return Store().GetInt("Coins", -1); }

    UpgradeManager* upgrades = nullptr;
    Button* buttons[3] = {};
    Text* levels[3] = {};
    Text* prices[3] = {};
};

TEST_F(UpgradeTest, FreshInstallShowsLevelZeroAndTheFirstPrice) {
    Build(150);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(i), "LEVEL 0/100/on") << i;
}

// Each card says what its next level does; at the top level the list's last entry stays.
TEST_F(UpgradeTest, TheEffectLabelFollowsTheLevelBought) {
    Store().SetInt("SpeedLevel", 2);
    Text& effect = w.Spawn<Text>("Effect");
    effect.text = "as authored";
    Build(1000);
    EXPECT_EQ(effect.text, "as authored") << "no effect label was given to the row";
    // Attached only after Build, so the label still holds its authored text until the next press
    // refreshes it.
    upgrades->effectTextOne = &effect;
    upgrades->speedEffects = {"12 SHOTS/S", "15 SHOTS/S", "20 SHOTS/S", "2 BULLETS"};
    upgrades->SpeedButton();
    // The press buys level 3 for costs[2], 400 of the 1000 coins, and the label shows entry 3 of
    // the list.
    EXPECT_EQ(effect.text, "2 BULLETS");
    upgrades->speedEffects.pop_back();
    // Three entries are left, so level 3 lies past the end and the last one, entry 2, is shown.
    // The press buys nothing but still refreshes the label.
    upgrades->SpeedButton();
    EXPECT_EQ(Store().GetInt("SpeedLevel", -1), 3) << "no price for level 3";
    EXPECT_EQ(effect.text, "20 SHOTS/S");
}

TEST_F(UpgradeTest, BuyingSpendsTheCoinsAndRefreshesEveryRow) {
    Build(150);
    upgrades->SpeedButton();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Store().GetInt("SpeedLevel", -1), 1);
    EXPECT_EQ(Row(0), "LEVEL 1/200/off");
    // The 50 coins left no longer cover the 100 these rows ask, so their buttons go off although
    // their levels did not change.
    EXPECT_EQ(Row(1), "LEVEL 0/100/off");
    EXPECT_EQ(Row(2), "LEVEL 0/100/off");
    EXPECT_EQ(w.settings->saves.back(), "Coins SpeedLevel") << "the price and the upgrade are saved together";
}

TEST_F(UpgradeTest, EachButtonBuysItsOwnUpgradeAndTheExactPriceCanBePaid) {
    Build(300);
    EXPECT_TRUE(w->Invoke(*upgrades, "CashButton"));
    EXPECT_TRUE(w->Invoke(*upgrades, "ScoreButton"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Store().GetInt("CashLevel", -1), 1);
    EXPECT_EQ(Store().GetInt("ScoreLevel", -1), 1);
    EXPECT_FALSE(Stored("SpeedLevel"));
    // Two purchases at 100 leave exactly 100 of the 300 coins, so this one passes only if a
    // balance equal to the price is enough.
    upgrades->SpeedButton();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Row(0), "LEVEL 1/200/off");
}

TEST_F(UpgradeTest, APressWithoutEnoughCoinsChangesNothing) {
    // One coin short of the first price, the closest balance that must be refused.
    Build(99);
    upgrades->ScoreButton();
    EXPECT_EQ(Coins(), 99);
    EXPECT_FALSE(Stored("ScoreLevel"));
    EXPECT_EQ(Row(1), "LEVEL 0/100/off");
}

TEST_F(UpgradeTest, ALevelPastTheLastPriceShowsMaxAndChargesNothing) {
    Store().SetInt("SpeedLevel", 2);
    Build(1000);
    upgrades->SpeedButton();
    // Level 2 pays the last price, costs[2]: 1000 - 400 = 600. The second press finds no costs[3],
    // so both the coins and the level stay.
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(Row(0), "LEVEL 3/MAX/off");
    upgrades->SpeedButton();
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(Store().GetInt("SpeedLevel", -1), 3);
    EXPECT_EQ(Row(0), "LEVEL 3/MAX/off");
    // With 600 coins this row can still pay its 100, so the speed button is off because of its
    // level, not for lack of coins.
    EXPECT_EQ(Row(1), "LEVEL 0/100/on");
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace twinhand::testing
