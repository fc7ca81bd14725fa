/*
 * Sets up the start screen, then serves other flow code with coins, level number, sound, vibration
 * and effects. Coin and level getters read the settings store on each call, so a coin change is
 * stored first and the labels are then redrawn from the stored value. Play begins in TapToPlay,
 * which starts the fades here and leaves the state change to LevelManager, whose methods come back
 * to this instance for the panels and the level number.
 */
#include "game/flow/game_manager.h"

#include <climits>
#include <string>

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/effects/particle_effect.h"
#include "engine/haptics/vibration.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/panels.h"
#include "game/flow/stored_keys.h"

namespace twinhand {

namespace {

constexpr float kTutorialSwayX = 250;
constexpr float kTutorialSwaySeconds = 1;
constexpr float kPlayFadeSeconds = 0.5f;

// Lets a float tween drive a CanvasGroup's alpha through the Trackable base. The casts are
// unchecked, so pass this access only together with a CanvasGroup, as HidePannel does.
constexpr FloatAccess kGroupAlpha{
    [](Trackable& t) { return static_cast<CanvasGroup&>(t).alpha; },
    [](Trackable& t, float value) { static_cast<CanvasGroup&>(t).alpha = value; },
};

// Stored counters are 32-bit: sums are taken wide and clamped instead of overflowing.
int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void GameManager::Awake() { Instance = this; }

void GameManager::Start() {
    ShowOnlyPanel(*this, startPanel, PanelAsker::GameManager);
    SetCoinsText();
    SetLevelText();
    // Every level root is switched off first, so whatever was left active in the scene, only the
    // one picked below is on afterwards.
    for (const Weak<GameObject>& level : levels) Require(level, "levels").SetActive(false);
    // Leaves Start altogether, so without levels the tutorial hand does not sway either. It also
    // keeps GetLoopedLevelInt from taking a remainder by zero.
    if (levels.empty()) return;
    Require(levels[static_cast<size_t>(GetLoopedLevelInt())], "levels").SetActive(true);
    if (GameObject* hand = tutorialHand.Get())
        GetWorld()
            .Get<Tweens>()
            .LocalMoveX(*hand, kTutorialSwayX, kTutorialSwaySeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
}

int GameManager::GetCurrentLevel() { return GetWorld().Get<SettingsStore>().GetInt(stored_keys::kCurrentLevel, 0); }

int GameManager::GetCoins() { return GetWorld().Get<SettingsStore>().GetInt(stored_keys::kCoins, 0); }

void GameManager::IncreaseTotalCoinsBy(int amount) {
    // The sum is taken in long long: 2147483640 coins plus 10 gives 2147483650, which is stored as
    // 2147483647.
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kCoins,
                                           ClampToInt(static_cast<long long>(GetCoins()) + amount));
    SetCoinsText();
}

void GameManager::DecreaseTotalCoinsBy(int amount) {
    // With 30 coins, taking 50 leaves -20 here, and 0 is stored.
    const int rest = ClampToInt(static_cast<long long>(GetCoins()) - amount);
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kCoins, rest < 0 ? 0 : rest);
    SetCoinsText();
}

void GameManager::SetCoinsText() {
    const std::string coins = std::to_string(GetCoins());
    for (const Weak<Text>& label : coinsTexts) Require(label, "coinsTexts").text = coins;
}

void GameManager::SetLevelText() {
    const std::string level = "level " + std::to_string(GetCurrentLevel());
    for (const Weak<Text>& label : levelTexts) Require(label, "levelTexts").text = level;
}

void GameManager::VibrateWithAmountAs(int amount) {
    // A key that was never stored reads as 0, so vibration is on by default.
    if (GetWorld().Get<SettingsStore>().GetInt(stored_keys::kVibStorer, 0) == stored_keys::kToggleOff) return;
    GetWorld().Get<Vibration>().Vibrate(static_cast<long long>(amount));
}

void GameManager::SaveLevel() {
    GetWorld().Get<SettingsStore>().SetInt(stored_keys::kCurrentLevel,
                                           ClampToInt(static_cast<long long>(GetCurrentLevel()) + 1));
}

// With 5 levels, a stored 3 is returned directly and 7 gives 7 % 5 = 2. For -1 the C++ remainder
// is -1, so count is added before the second remainder: (-1 + 5) % 5 = 4.
int GameManager::GetLoopedLevelInt() {
    // The remainder taken towards minus infinity, so a damaged negative store still picks a level.
    const int count = static_cast<int>(levels.size());
    const int level = GetCurrentLevel();
    if (level >= 0 && level < count) return level;
    return ((level % count) + count) % count;
}

void GameManager::PlaySound(const std::string& soundName) {
    if (GetWorld().Get<SettingsStore>().GetInt(stored_keys::kSFXStorer, 0) == stored_keys::kToggleOff) return;
    // The audio manager is optional: without one the request is dropped silently.
    if (AudioManager* audio = AudioManager::instance.Get()) audio->Play(soundName);
}

void GameManager::TapToPlay() {
    // HidePannel may return early without a tutorial hand; the level is started in either case.
    HidePannel();
    Require(LevelManager::Instance, "LevelManager.Instance").LevelStarted();
}

void GameManager::HidePannel() {
    GameObject* hand = tutorialHand.Get();
    // Without a hand neither fade runs, so refreshPanel keeps its alpha as well.
    if (!hand) return;
    Transform& parent = Require(hand->transform.Parent(), "parent of tutorialHand");
    CanvasGroup& handGroup =
        Require(parent.Object().GetComponent<CanvasGroup>(), "CanvasGroup on parent of tutorialHand");
    CanvasGroup& refreshGroup =
        Require(Require(refreshPanel, "refreshPanel").GetComponent<CanvasGroup>(), "CanvasGroup on refreshPanel");
    Tweens& tweens = GetWorld().Get<Tweens>();
    tweens.Float(handGroup, kGroupAlpha, 0, kPlayFadeSeconds).SetEase(Ease::OutQuad);
    tweens.Float(refreshGroup, kGroupAlpha, 1, kPlayFadeSeconds).SetEase(Ease::OutQuad);
}

void GameManager::PlayEffect() {
    for (const Weak<ParticleEffect>& effect : finishingLineEffect) Require(effect, "finishingLineEffect").Play();
}

void GameManager::PlayAgain() { GetWorld().LoadScene(GetWorld().ActiveSceneIndex()); }

}  // namespace twinhand
