/*
 * Keeps three toggles in the SettingsStore and mirrors each in a label. RefreshPanel fills the
 * labels from the store; after that each button goes through FlipToggle, which decides by the
 * stored value, not by the label's text, and then updates both.
 */
#include "game/ui/settings_panel_controller.h"

#include <string_view>

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {

constexpr const char* kOnText = "ON";
constexpr const char* kOffText = "OFF";
// Also the default for a key that was never stored, so all three toggles begin as on.
constexpr int kToggleOn = 0;

void ShowToggle(SettingsStore& store, std::string_view key, const Weak<Text>& label, const char* field) {
    Require(label, field).text = store.GetInt(key, kToggleOn) != kToggleOn ? kOffText : kOnText;
}

// Any stored value but 0 counts as off, so flipping it turns the toggle on.
void FlipToggle(SettingsStore& store, std::string_view key, const Weak<Text>& label, const char* field) {
    // Fetched before the store is written, so the label is checked first.
    Text& text = Require(label, field);
    // A stored 5, for example, shows as OFF; the next press stores 0 and shows ON, and the one
    // after stores kToggleOff.
    if (store.GetInt(key, kToggleOn) != kToggleOn) {
        text.text = kOnText;
        store.SetInt(key, kToggleOn);
    } else {
        text.text = kOffText;
        store.SetInt(key, stored_keys::kToggleOff);
    }
}

}  // namespace

void SettingsPanelController::Start() { RefreshPanel(); }

void SettingsPanelController::RefreshPanel() {
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    ShowToggle(store, stored_keys::kVibStorer, vibrationText, "vibrationText");
    ShowToggle(store, stored_keys::kMusicStorer, musicText, "musicText");
    ShowToggle(store, stored_keys::kSFXStorer, SFXText, "SFXText");
}

void SettingsPanelController::VibrationButton() {
    FlipToggle(GetWorld().Get<SettingsStore>(), stored_keys::kVibStorer, vibrationText, "vibrationText");
}

void SettingsPanelController::MusicButton() {
    FlipToggle(GetWorld().Get<SettingsStore>(), stored_keys::kMusicStorer, musicText, "musicText");
}

void SettingsPanelController::SFXButton() {
    FlipToggle(GetWorld().Get<SettingsStore>(), stored_keys::kSFXStorer, SFXText, "SFXText");
}

void SettingsPanelController::CrossButton() { Object().SetActive(false); }

}  // namespace twinhand
