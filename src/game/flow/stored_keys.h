#pragma once
// Every key the game keeps in the settings store, in one place. All are ints read with default 0,
// except "LastUnlockFill" (a float read with 0.0). Toggles store 0 for on and 1 for off; the
// gameplay gates block only on the exact value 1.
#include <string_view>

namespace twinhand::stored_keys {

inline constexpr std::string_view kCoins = "Coins";                      // coin total, never below 0
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";        // completed levels
inline constexpr std::string_view kVibStorer = "VibStorer";              // vibration toggle
inline constexpr std::string_view kMusicStorer = "MusicStorer";          // music toggle
inline constexpr std::string_view kSFXStorer = "SFXStorer";              // sound-effects toggle
inline constexpr std::string_view kSpeedLevel = "SpeedLevel";            // speed upgrade purchases
inline constexpr std::string_view kScoreLevel = "ScoreLevel";            // score upgrade purchases
inline constexpr std::string_view kCashLevel = "CashLevel";              // cash upgrade purchases
inline constexpr std::string_view kLastSkinUnlock = "LastSkinUnlock";    // character being unlocked
inline constexpr std::string_view kLastUnlockFill = "LastUnlockFill";    // its fill fraction (float)
inline constexpr std::string_view kLatestCharacter = "LatestCharacter";  // character unlocked last
inline constexpr std::string_view kLastProg = "LastProg";                // progress in the start-screen step
inline constexpr std::string_view kLastAcc = "LastAcc";                  // index of the start-screen step
// Kept by the in-game steering hint, beside the thirteen above: 1 once the player has steered in a
// level, so the hint is not shown again.
inline constexpr std::string_view kSteerHintDone = "SteerHintDone";
// Kept by the start screen's character chooser: the look the player's figures wear (0 the
// starter, i the i-th character unlocked by the level complete panel).
inline constexpr std::string_view kSelectedCharacter = "SelectedCharacter";

// The value of a toggle key that switches its feature off.
inline constexpr int kToggleOff = 1;

}  // namespace twinhand::stored_keys
