/*
 * Drives the level complete panel from its appearance to the next scene. Start shows the reward
 * and fades the panel in; if unlocking is included, the stored character index picks an image and
 * FillImageCr fills it a step further. NextButton saves the level, pays the reward and starts the
 * delayed scene change. The settings store carries the fill and the character index from one level
 * to the next, so a character is earned over several levels.
 */
#include "game/ui/level_complete_panel_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "game/flow/stored_keys.h"
#include "game/ui/coins_reward.h"
#include "game/ui/ui_motion.h"

namespace twinhand {

namespace {

constexpr float kFullFillFrom = 0.95f;  // a fill this close to full counts as a whole character
constexpr float kFillArrivedWithin = 0.02f;
constexpr float kBulgeScale = 1.2f;
constexpr float kBulgeArrivedWithin = 0.02f;
constexpr float kBulgePerSecond = 1;
constexpr float kNextSceneDelay = 1.5f;
constexpr int kNextScene = 0;  // the one game scene, which plays the stored level

// The fill as a whole percentage, truncated: a third reads "33%", two thirds "66%".
std::string Percent(float fill) { return std::to_string(static_cast<int>(fill * 100.0f)) + "%"; }

}  // namespace

// Computes the reward from the stored upgrade levels and this level's kills. With rewardCash 50,
// 10 per cash level at level 3, and 2 per kill per score level at level 4 with 6 kills, it is 50 +
// 30 + 48 = 128. Without a LevelManager the kills count as 0.
int LevelCompletePanelController::Reward() {
    // A damaged store's negative level counts as none; the sum is kept within an int.
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    const long long cashLevel = std::max(0, store.GetInt(stored_keys::kCashLevel, 0));
    const long long scoreLevel = std::max(0, store.GetInt(stored_keys::kScoreLevel, 0));
    const LevelManager* level = LevelManager::Instance.Get();
    const long long kills = level ? std::max(0, level->kills) : 0;
    // One factor of each product is widened before multiplying, so the products are formed in long
    // long and not in int.
    const long long sum = rewardCash + static_cast<long long>(rewardPerCashLevel) * cashLevel +
                          static_cast<long long>(rewardPerKillPerScoreLevel) * scoreLevel * kills;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

void LevelCompletePanelController::Start() {
    SetPanel();
    StartRoutine(LerpCanvasGroup());
}

void LevelCompletePanelController::SetPanel() {
    Require(panelGO, "panelGO").SetActive(true);
    Require(rewardText, "rewardText").text = std::to_string(Reward());
    if (includeUnlockable) SetUnlockPanel();
    if (includeAwardImage) StartRoutine(RotateAwardImage());
}

void LevelCompletePanelController::SetUnlockPanel() {
    // A damaged store may hold a negative character: read as the first one.
    const int index = std::max(0, GetWorld().Get<SettingsStore>().GetInt(stored_keys::kLastSkinUnlock, 0));
    if (index >= static_cast<int>(unlockImages.size())) {
        // Every character is unlocked: nothing is left to fill, and Next stays available.
        if (GameObject* block = unlockGO.Get()) block->SetActive(false);
        return;
    }
    AnimateImage(index);
}

void LevelCompletePanelController::AnimateImage(int imageIndex) {
    // Next stays hidden until FillImageCr has reached its target, so the player cannot leave
    // before the new fill is stored. A new early exit from that routine would have to show the
    // button again.
    Require(nextButtonGO, "nextButtonGO").SetActive(false);
    // A fill outside 0..1 from a damaged store never arrived at its target, and Next never showed.
    const float stored = GetWorld().Get<SettingsStore>().GetFloat(stored_keys::kLastUnlockFill, 0);
    // The comparison is also false for a NaN, which therefore reads as 0.
    const float lastFill = stored >= 0 ? std::min(stored, 1.0f) : 0;
    const Sprite& character = RequireAt(unlockImages, imageIndex, "unlockImages");
    Require(blackBG, "blackBG").sprite = character;
    Image& fill = Require(fillImage, "fillImage");
    fill.sprite = character;
    fill.SetFillAmount(lastFill);
    StartRoutine(FillImageCr(lastFill));
}

Routine LevelCompletePanelController::FillImageCr(float lastFill) {
    Require(percentText, "percentText").text = Percent(Require(fillImage, "fillImage").FillAmount());
    co_await Seconds(animateIn == AnimateOpotions::starting ? 2.0f : 1.0f);

    // With levelGapsToUnlock at 3, the target goes from 0 to 0.333, then 0.667, then 1. The snap
    // to exactly 1 absorbs rounding in these sums and is what lets the tests for target == 1 below
    // succeed.
    float target = lastFill + 1.0f / static_cast<float>(levelGapsToUnlock);
    if (target >= kFullFillFrom) target = 1;
    Require(percentText, "percentText").text = Percent(lastFill);

    // At a fillSpeed of 0.5, a step of 0.333 takes about 0.63 s. The loop stops within 0.02 of the
    // target, and the exact value is set after it.
    while (std::fabs(Require(fillImage, "fillImage").FillAmount() - target) >= kFillArrivedWithin) {
        Image& fill = Require(fillImage, "fillImage");
        fill.SetFillAmount(MoveTowards(fill.FillAmount(), target, GetWorld().time.deltaTime * fillSpeed));
        Require(percentText, "percentText").text = Percent(fill.FillAmount());
        co_await NextFrame();
    }

    SettingsStore& store = GetWorld().Get<SettingsStore>();
    Require(percentText, "percentText").text = Percent(target);
    Image& fill = Require(fillImage, "fillImage");
    fill.SetFillAmount(target);
    Require(nextButtonGO, "nextButtonGO").SetActive(true);
    {
        SettingsChanges unlock(store);
        store.SetFloat(stored_keys::kLastUnlockFill, fill.FillAmount());
        // A full image ends this character: the fill written just above is replaced by 0, so the
        // next character starts empty, and the index moves on.
        if (target == 1) {
            store.SetFloat(stored_keys::kLastUnlockFill, 0);
            SetCharacterUnlock();
        }
    }
    if (target == 1) BulgeImage();
    co_await NextFrame();
}

// The old index is the character just earned, and the raised one is the next to fill: a stored 2
// becomes 3, and kLatestCharacter gets 2.
void LevelCompletePanelController::SetCharacterUnlock() {
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    const int unlocked = std::max(0, store.GetInt(stored_keys::kLastSkinUnlock, 0));
    store.SetInt(stored_keys::kLastSkinUnlock, unlocked + 1);
    store.SetInt(stored_keys::kLatestCharacter, unlocked);
}

void LevelCompletePanelController::BulgeImage() { StartRoutine(BulgeImageCr()); }

Routine LevelCompletePanelController::BulgeImageCr() {
    float m = 1;
    const Vec3 base = Require(fillImage, "fillImage").Object().transform.LocalScale();
    // Swelling from 1 at 1 per second stops within 0.02 of 1.2, after about 0.18 s; the way back
    // ends as close to 1.
    while (std::fabs(m - kBulgeScale) >= kBulgeArrivedWithin) {
        Require(blackBG, "blackBG").Object().transform.SetLocalScale(base * m);
        m = MoveTowards(m, kBulgeScale, GetWorld().time.deltaTime * kBulgePerSecond);
        co_await NextFrame();
    }
    while (std::fabs(m - 1) >= kBulgeArrivedWithin) {
        m = MoveTowards(m, 1.0f, GetWorld().time.deltaTime * kBulgePerSecond);
        Require(blackBG, "blackBG").Object().transform.SetLocalScale(base * m);
        co_await NextFrame();
    }
    // The swell stops within 0.02 of the base; settle on the base itself.
    Require(blackBG, "blackBG").Object().transform.SetLocalScale(base);
}

Routine LevelCompletePanelController::LerpCanvasGroup() { return FadeInCanvasGroup(canvasGroup, GetWorld().time); }

Routine LevelCompletePanelController::RotateAwardImage() {
    while (Object().ActiveInHierarchy()) {
        TurnLocalZ(Require(awardImage, "awardImage").transform, GetWorld().time.deltaTime * awardRotationSpeed);
        co_await NextFrame();
    }
}

void LevelCompletePanelController::NextButton() {
    // Only the first press counts; a second one during the delay before the scene change would
    // save the level and pay again.
    if (nextPressed) return;
    nextPressed = true;
    if (animateIn == AnimateOpotions::nextButton) Require(cashAnimator, "cashAnimator").Animate();
    GameManager& game = Require(GameManager::Instance, "GameManager.Instance");
    {
        SettingsChanges levelAndReward(GetWorld().Get<SettingsStore>());
        game.SaveLevel();
        // The multiplier applies only to the payment; the label set in SetPanel shows the plain
        // Reward().
        game.IncreaseTotalCoinsBy(Reward() * multiplier);
    }
    StartRoutine(LoadNextScene());
}

Routine LevelCompletePanelController::LoadNextScene() {
    // A coin's flight in CoinsReward takes at most 0.6 + 0.5 = 1.1 s, so a volley started by the
    // press can land before the fade. Keep this delay longer than that when changing either.
    co_await Seconds(kNextSceneDelay);
    Require(LevelLoader::Instance, "LevelLoader.Instance").FadeToScene(kNextScene);
}

}  // namespace twinhand
