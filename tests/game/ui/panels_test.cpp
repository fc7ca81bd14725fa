/*
 * Drives the settings, start and failed panels by calling their button methods directly or by
 * name, then reads the label texts, the settings store and the scene's managers. Each fixture
 * builds its panels in code and moves time forward in explicit steps, so fades and newly opened
 * panels are checked after a Step. For the three settings a stored 0 reads as ON and a nonzero
 * value as OFF, which is why an empty store shows ON three times.
 */
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ui/level_failed_panel_controller.h"
#include "game/ui/settings_panel_controller.h"
#include "game/ui/start_panel_controller.h"
#include "menu_scene.h"

namespace twinhand::testing {
namespace {

class SettingsPanelTest : public MenuScene {
protected:
    // The settings panel starts hidden; the start panel's settings button opens it.
    void Build() {
        settings = &w.Spawn<SettingsPanelController>("SettingsPanel");
        settings->vibrationText = &w.Spawn<Text>("Vibration");
        settings->musicText = &w.Spawn<Text>("Music");
        settings->SFXText = &w.Spawn<Text>("SFX");
        // Hidden before the first step, so the panel first becomes active in Open. Values a test
        // wants on the labels must be stored before that first Open, since reopening does not read
        // them again.
        settings->Object().SetActive(false);
        start = &w.Spawn<StartPanelController>("StartButtons");
        start->settingsPanel = &settings->Object();
        w.Step(kFrame);
    }
    void Open() {
        start->SettingsButton();
        w.Step(kFrame);
    }
    // The order is vibration, music, SFX: "ON ON OFF" means that only SFX is off.
    [[nodiscard]] std::string Labels() const {
        return settings->vibrationText->text + " " + settings->musicText->text + " " + settings->SFXText->text;
    }

    SettingsPanelController* settings = nullptr;
    StartPanelController* start = nullptr;
};

TEST_F(SettingsPanelTest, FreshInstallShowsOnThreeTimes) {
    Build();
    Open();
    EXPECT_TRUE(settings->Object().ActiveSelf());
    EXPECT_EQ(Labels(), "ON ON ON");
}

TEST_F(SettingsPanelTest, AnyStoredValueButZeroReadsOff) {
    Store().SetInt("VibStorer", 2);
    Store().SetInt("MusicStorer", 1);
    Build();
    Open();
    EXPECT_EQ(Labels(), "OFF OFF ON");
}

TEST_F(SettingsPanelTest, EachButtonFlipsItsOwnKeyAndLabel) {
    // Plain functions, not member function pointers: g++ 12's vptr sanitizer misreports calls
    // through those from a fixture's test body.
    struct Case {
        const char* key;
        void (*press)(SettingsPanelController&);
        // A pointer to the data member that holds the label, so one loop body can check each
        // button against its own text.
        Weak<Text> SettingsPanelController::*label;
    };
    const Case cases[] = {
        {"VibStorer", [](SettingsPanelController& s) { s.VibrationButton(); }, &SettingsPanelController::vibrationText},
        {"MusicStorer", [](SettingsPanelController& s) { s.MusicButton(); }, &SettingsPanelController::musicText},
        {"SFXStorer", [](SettingsPanelController& s) { s.SFXButton(); }, &SettingsPanelController::SFXText}};
    Build();
    Open();
    // From an empty store the first press goes from 0 to 1 and shows OFF; the second goes back to
    // 0 and shows ON.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.press(*settings);
        EXPECT_EQ((settings->*c.label)->text, "OFF");
        EXPECT_EQ(Store().GetInt(c.key, -1), 1);
        c.press(*settings);
        EXPECT_EQ((settings->*c.label)->text, "ON");
        // The default of -1 keeps a missing key from passing for a stored 0.
        EXPECT_EQ(Store().GetInt(c.key, -1), 0);
    }
}

// A press turns any nonzero value into 0. A flip computed as 1 - value would store -1 here and
// still read as OFF.
TEST_F(SettingsPanelTest, AStoredTwoIsTurnedOnByOnePress) {
    Store().SetInt("VibStorer", 2);
    Build();
    Open();
    settings->VibrationButton();
    EXPECT_EQ(settings->vibrationText->text, "ON");
    EXPECT_EQ(Store().GetInt("VibStorer", -1), 0);
}

TEST_F(SettingsPanelTest, ReopeningKeepsTheLabelsTheButtonsSet) {
    Build();
    Open();
    settings->SFXButton();
    settings->CrossButton();
    EXPECT_FALSE(settings->Object().ActiveSelf());
    Store().SetInt("MusicStorer", 1);  // changed behind the panel's back: not refreshed on reopening
    Open();
    EXPECT_EQ(Labels(), "ON ON OFF");
}

TEST_F(SettingsPanelTest, PlayStartsTheLevelAndShopDoesNothing) {
    Build();
    start->ShopButton();
    EXPECT_FALSE(state->levelStarted);
    EXPECT_FALSE(settings->Object().ActiveSelf());
    start->TapToPlayButton();
    EXPECT_TRUE(state->levelStarted);
    EXPECT_TRUE(manager->inGamePanel->ActiveSelf());
}

// The operation names are plain strings, so renaming a method breaks these calls at run time, not
// when compiling.
TEST_F(SettingsPanelTest, ButtonsReachTheOperationsByName) {
    Build();
    Open();
    EXPECT_TRUE(w->Invoke(*settings, "MusicButton"));
    EXPECT_EQ(settings->musicText->text, "OFF");
    EXPECT_TRUE(w->Invoke(*start, "TapToPlayButton"));
    EXPECT_TRUE(state->levelStarted);
}

class LevelFailedPanelTest : public MenuScene {
protected:
    LevelFailedPanelController& Build() {
        group = &w.Spawn<CanvasGroup>("FailedPanel");
        // Starting away from 0 shows that the panel resets the alpha itself: 0 + 5 * 0.1 gives the
        // expected 0.5, which a fade going on from 0.7 would not.
        group->alpha = 0.7f;
        LevelFailedPanelController& panel = group->Object().AddComponent<LevelFailedPanelController>();
        panel.canvasGroup = group;
        return panel;
    }
    CanvasGroup* group = nullptr;
};

TEST_F(LevelFailedPanelTest, FadesInByFivePerSecondFromZero) {
    Build();
    w.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // Later counts are compared with this one, so other routines that may be running do not
    // matter.
    const size_t running = w->RunningRoutines();
    EXPECT_GE(running, 1u);
    w.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The alpha is already 1 here, but the fade's routine ends only during the next step, so the
    // count drops by one after that.
    EXPECT_EQ(w->RunningRoutines(), running);
    w.Step(0.1f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(w->RunningRoutines(), running - 1);
}

TEST_F(LevelFailedPanelTest, RetryFadesOutAndStoresNothing) {
    LevelFailedPanelController& panel = Build();
    w.Step(kFrame);
    EXPECT_TRUE(w->Invoke(panel, "TapToRetryButton"));
    // The press only requests the fade; the animator is checked after this step, once it has
    // entered "FadeOut".
    w.Step(kFrame);
    EXPECT_TRUE(Fading());
    EXPECT_FALSE(Stored("CurrentLevel"));
    EXPECT_FALSE(Stored("Coins"));
}

}  // namespace
}  // namespace twinhand::testing
