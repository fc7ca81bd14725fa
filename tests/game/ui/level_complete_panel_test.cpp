/*
 * Rebuilds the level complete panel for successive levels and checks what it shows, stores and
 * pays. Progress passes between panels through the settings store: a panel reads the fill and
 * character when it starts and writes them when its fill ends, and Next adds the payout to Coins
 * and raises CurrentLevel. Build steps one frame before returning, so stored values must be set
 * before the call. Fields used later, such as levelGapsToUnlock and multiplier, can still be
 * changed after it.
 */
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/coins_reward.h"
#include "game/ui/level_complete_panel_controller.h"
#include "menu_scene.h"

namespace twinhand::testing {
namespace {

// One level complete panel per completed level, all in one world and one settings store; the
// previous panel is destroyed when the next level's is built.
class LevelCompleteTest : public MenuScene {
protected:
    LevelCompletePanelController& Build(bool unlock, AnimateOpotions mode = AnimateOpotions::nextButton,
                                        int rewardPerCashLevel = 0) {
        if (root) w->Destroy(*root);
        root = &w->CreateObject("LevelCompletePanel");
        Transform* r = &root->transform;
        panel = &root->AddComponent<LevelCompletePanelController>();
        group = &root->AddComponent<CanvasGroup>();
        panel->canvasGroup = group;
        panel->panelGO = &w->CreateObject("Content", r);
        // The content starts hidden, so finding it active after the first frame shows that the
        // panel itself opened it.
        panel->panelGO->SetActive(false);
        panel->nextButtonGO = &w->CreateObject("Next", r);
        panel->rewardText = &w.Spawn<Text>("Reward", r);
        panel->animateIn = mode;
        panel->rewardPerCashLevel = rewardPerCashLevel;
        panel->includeUnlockable = unlock;
        panel->unlockGO = &w->CreateObject("Unlock", r);
        panel->blackBG = &w.Spawn<Image>("Background", r);
        panel->fillImage = &w.Spawn<Image>("Fill", r);
        // A base scale other than 1 lets the bulge test tell a scale relative to the base from an
        // absolute one.
        panel->blackBG->Object().transform.SetLocalScale(Vec3{2, 2, 2});
        panel->fillImage->Object().transform.SetLocalScale(Vec3{2, 2, 2});
        panel->unlockImages = {Sprite{"char_ninja"}, Sprite{"char_robot"}};
        panel->percentText = &w.Spawn<Text>("Percent", r);

        RectTransform& coins = w.Spawn<RectTransform>("CoinReward", r);
        CoinsReward& reward = coins.Object().AddComponent<CoinsReward>();
        reward.rewardPrefab = w.library->TemplateByName("Coin");
        reward.destinaion = &coins;
        reward.parent = &coins.Object();
        reward.amount = 4;
        panel->cashAnimator = &reward;
        w.Step(kFrame);
        return *panel;
    }
    [[nodiscard]] std::string Percent() const { return panel->percentText->text; }
    // The default of -1 tells a missing key from a stored 0, which is a real value after an
    // unlock.
    [[nodiscard]] float StoredFill() { return Store().GetFloat("LastUnlockFill", -1); }
    [[nodiscard]] int Character() { return Store().GetInt("LastSkinUnlock", -1); }

    GameObject* root = nullptr;
    LevelCompletePanelController* panel = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(LevelCompleteTest, OpeningShowsTheRewardAndFadesInOverAFifthOfASecond) {
    Build(false);
    EXPECT_TRUE(panel->panelGO->ActiveSelf());
    EXPECT_EQ(panel->rewardText->text, "20");
    EXPECT_TRUE(panel->nextButtonGO->ActiveSelf());
    // Alpha rises by 5 per second, so a frame adds 5/60 = 1/12 and the fade is full after 12
    // frames. The later check for exactly 1 runs after 13, so it also shows that alpha stops
    // there.
    EXPECT_NEAR(group->alpha, 5 * kFrame, 1e-5f);
    w.Step(kFrame, 10);  // 11 frames: 11/12
    EXPECT_LT(group->alpha, 1);
    w.Step(kFrame, 2);
    EXPECT_EQ(group->alpha, 1);
    // Without the unlock fill its keys are neither read into the panel nor written.
    w.Run(3, kFrame);
    EXPECT_FALSE(Stored("LastSkinUnlock"));
    EXPECT_FALSE(Stored("LastUnlockFill"));
    EXPECT_FALSE(Stored("LatestCharacter"));
}

TEST_F(LevelCompleteTest, FirstFillRunsFromZeroToAThirdAfterOneSecond) {
    Build(true);
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FALSE(panel->nextButtonGO->ActiveSelf());
    EXPECT_EQ(panel->blackBG->sprite.name, "char_ninja");
    EXPECT_EQ(panel->fillImage->sprite.name, "char_ninja");
    w.Run(0.95f, kFrame);
    EXPECT_EQ(panel->fillImage->FillAmount(), 0);
    EXPECT_FALSE(Stored("LastUnlockFill"));
    w.Run(0.2f, kFrame);
    EXPECT_EQ(Percent(), "33%");
    EXPECT_TRUE(panel->nextButtonGO->ActiveSelf());
    // Compared exactly: the fill has to end on its target and not near it, because the next level
    // continues from the stored value.
    EXPECT_EQ(StoredFill(), 1.0f / 3.0f);
    EXPECT_EQ(panel->fillImage->FillAmount(), 1.0f / 3.0f);
}

TEST_F(LevelCompleteTest, ModeStartingWaitsTwoSecondsAndNextPlaysNoVolley) {
    Build(true, AnimateOpotions::starting);
    w.Run(1.9f, kFrame);
    EXPECT_EQ(Percent(), "0%");
    w.Run(0.2f, kFrame);
    EXPECT_EQ(Percent(), "33%");
    panel->NextButton();
    EXPECT_EQ(CountNamed("Coin"), 0);
    EXPECT_EQ(Store().GetInt("Coins", -1), 20);
    EXPECT_EQ(w.settings->saves.back(), "CurrentLevel Coins") << "the level and its reward are saved together";
}

TEST_F(LevelCompleteTest, ACharacterUnlocksAfterItsGapWithTruncatedReadings) {
    struct Case {
        int gap;
        std::vector<std::string> readings;  // at the end of each level's fill
    };
    // Readings drop the fraction, so two thirds shows as 66%. With a gap of 20 the character comes
    // after 19 levels: the step from 90% to 95% already counts as complete and reads 100%.
    const std::vector<Case> cases = {
        {3, {"33%", "66%", "100%"}},
        {4, {"25%", "50%", "75%", "100%"}},
        {20,
         {"5%", "10%", "15%", "20%", "25%", "30%", "35%", "40%", "45%", "50%", "55%", "60%", "65%", "70%", "75%", "80%",
          "85%", "90%", "100%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // The case before left the character at 1, so both keys go back to the start.
        Store().SetInt("LastSkinUnlock", 0);
        Store().SetFloat("LastUnlockFill", 0);
        for (size_t level = 0; level < c.readings.size(); ++level) {
            Build(true);
            // Setting the gap after Build's frame is early enough, because the fill computes its
            // target only after its wait.
            panel->levelGapsToUnlock = c.gap;
            w.Run(1.5f, kFrame);
            EXPECT_EQ(Percent(), c.readings[level]) << "level " << level + 1;
            EXPECT_EQ(Character(), level + 1 == c.readings.size() ? 1 : 0) << "level " << level + 1;
        }
        EXPECT_EQ(StoredFill(), 0);
        // LatestCharacter holds the index of the character just unlocked, 0, while LastSkinUnlock
        // has moved on to 1, the next one to fill.
        EXPECT_EQ(Store().GetInt("LatestCharacter", -1), 0);
    }
}

TEST_F(LevelCompleteTest, TheCompletingFillBulgesAndTheNextLevelShowsTheSecondCharacter) {
    Store().SetFloat("LastUnlockFill", 2.0f / 3.0f);
    Build(true);
    EXPECT_EQ(Percent(), "66%");
    float largest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        w.Step(kFrame);
        largest = std::max(largest, panel->blackBG->Object().transform.LocalScale().x);
    }
    EXPECT_EQ(Percent(), "100%");
    EXPECT_GT(largest, 2 * 1.15f);
    // The base is 2, so the bulge peaks between 2.3 and 2.4. The upper bound also catches an
    // overshoot, and the scale must come back to exactly 2.
    EXPECT_LE(largest, 2 * 1.2f);
    EXPECT_EQ(panel->blackBG->Object().transform.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(StoredFill(), 0);
    EXPECT_EQ(Character(), 1);
    EXPECT_EQ(Store().GetInt("LatestCharacter", -1), 0);

    Build(true);
    EXPECT_EQ(panel->fillImage->sprite.name, "char_robot");
    EXPECT_EQ(Percent(), "0%");
}

// Values a damaged store may hold are read clamped: the fill still arrives and Next shows.
TEST_F(LevelCompleteTest, OutOfRangeStoredFillAndCharacterAreReadClamped) {
    struct Case {
        float fill;
        int character;
        const char* percent;  // after the fill
        bool unlocks;
    };
    // A fill of -5 is read as 0, and one step of a third gives 33%; unclamped it would end at
    // about -4.67. A fill of 7 is read as 1, so this level completes it and unlocks the character.
    const Case cases[] = {
        {-5, 0, "33%", false},
        {7, 0, "100%", true},
        {0, -3, "33%", false},  // a negative character is the first
        {-1e30f, -1, "33%", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        Store().SetFloat("LastUnlockFill", c.fill);
        Store().SetInt("LastSkinUnlock", c.character);
        Build(true);
        EXPECT_TRUE(panel->unlockGO->ActiveSelf());
        EXPECT_EQ(panel->fillImage->sprite.name, "char_ninja");
        w.Run(3, kFrame);
        EXPECT_TRUE(panel->nextButtonGO->ActiveSelf());
        EXPECT_EQ(Percent(), c.percent);
        if (c.unlocks) {
            EXPECT_EQ(Character(), 1);
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(LevelCompleteTest, WithEveryCharacterUnlockedTheBlockHidesAndNextStays) {
    // There are two unlock images, so index 2 is one past the last and no character is left to
    // show.
    Store().SetInt("LastSkinUnlock", 2);
    Build(true);
    w.Run(2.5f, kFrame);
    EXPECT_FALSE(panel->unlockGO->ActiveSelf());
    EXPECT_TRUE(panel->nextButtonGO->ActiveSelf());
    EXPECT_FALSE(Stored("LastUnlockFill"));
    EXPECT_EQ(Character(), 2);
    EXPECT_EQ(Warnings(), 0);
    panel->NextButton();
    EXPECT_EQ(Store().GetInt("CurrentLevel", -1), 1);
}

TEST_F(LevelCompleteTest, NextPaysOnceAndFadesOneAndAHalfSecondsLater) {
    Build(false);
    w.Run(0.5f, kFrame);
    EXPECT_TRUE(w->Invoke(*panel, "NextButton"));
    EXPECT_EQ(Store().GetInt("Coins", -1), 20);
    EXPECT_EQ(Store().GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(CountNamed("Coin"), 4);
    w.Run(0.3f, kFrame);
    panel->NextButton();
    EXPECT_EQ(Store().GetInt("Coins", -1), 20);
    EXPECT_EQ(Store().GetInt("CurrentLevel", -1), 1);
    // The first volley's coins are still in flight after 0.3 s, so a second volley would make this
    // 8.
    EXPECT_EQ(CountNamed("Coin"), 4);
    // Counted from the first press, the checks fall at 1.45 s and 1.55 s, either side of the 1.5 s
    // delay. At the last check, 2.05 s, the fade has run about 0.55 s; one restarted by the second
    // press at 1.8 s would show only 0.25 s.
    w.Run(1.15f, kFrame);
    EXPECT_FALSE(Fading());
    w.Run(0.1f, kFrame);
    EXPECT_TRUE(Fading());
    // A second fade would have restarted the fade state 0.3 s after the first.
    w.Run(0.5f, kFrame);
    EXPECT_GT(fade->StateTime(), 0.5f);
}

TEST_F(LevelCompleteTest, TheCashUpgradeRaisesTheShownAndPaidReward) {
    Store().SetInt("CashLevel", 3);
    EXPECT_EQ(Build(false).rewardText->text, "20") << "without a step the reward is as authored";
    LevelCompletePanelController& p = Build(false, AnimateOpotions::nextButton, 5);
    // 20 plus 3 levels of 5 gives 35. The multiplier then applies to the whole sum, so Next pays
    // 70 and not 2 * 20 + 15.
    EXPECT_EQ(p.rewardText->text, "35");
    p.multiplier = 2;
    p.NextButton();
    EXPECT_EQ(Store().GetInt("Coins", -1), 70);
    Store().SetInt("CashLevel", -4);
    EXPECT_EQ(Build(false, AnimateOpotions::nextButton, 5).rewardText->text, "20") << "a negative level counts as none";
}

TEST_F(LevelCompleteTest, TheScoreUpgradePaysCoinsPerKillOfTheLevel) {
    Store().SetInt("ScoreLevel", 2);
    state->kills = 7;
    Build(false);
    panel->rewardPerKillPerScoreLevel = 1;
    EXPECT_EQ(Build(false).rewardText->text, "20") << "without a per-kill reward the kills pay nothing";
    // Set after the text was filled in, yet it still counts, because the payout is worked out when
    // Next is pressed: 20 + 42 = 62.
    panel->rewardPerKillPerScoreLevel = 3;
    panel->NextButton();
    EXPECT_EQ(Store().GetInt("Coins", -1), 20 + 2 * 3 * 7);
}

TEST_F(LevelCompleteTest, ThePayoutUsesTheMultiplier) {
    Store().SetInt("Coins", 5);
    Build(false);
    panel->rewardCash = 7;
    panel->multiplier = 3;
    panel->NextButton();
    // The multiplier applies to the reward and not to the coins already held: 5 + 7 * 3 = 26.
    EXPECT_EQ(Store().GetInt("Coins", -1), 26);
}

}  // namespace
}  // namespace twinhand::testing
