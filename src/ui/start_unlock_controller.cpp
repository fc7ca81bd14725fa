/*
 * Advances a stored unlock track by one each time it starts and draws the result as a row of
 * segments between two item images. SetupProgress reads the stored step and progress, adds one and
 * saves it; when that completes the step, IncrementAcc stores the next step, runs SetupProgress
 * again and opens the popup. Setup is therefore not a plain redraw: a call that finds a step left
 * counts as progress.
 */
#include "ui/start_unlock_controller.h"

#include <algorithm>

#include "flow/stored_keys.h"
#include "platform/core/require.h"
#include "platform/core/world.h"
#include "platform/services/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_motion.h"

namespace twinhand {

namespace {

constexpr const char* kUnlockedSuffix = "!";

GameObject& FilledMark(GameObject& segment) {
    if (segment.transform.ChildCount() == 0)
        RaiseFault("segment '" + segment.Path() + "' of 'progresses' has no child to serve as its filled mark");
    return segment.transform.Child(0).Object();
}

}  // namespace

void StartUnlockController::Start() { SetupProgress(); }

void StartUnlockController::SetupProgress() {
    Require(popupGO, "popupGO").SetActive(false);
    for (const Weak<GameObject>& segment : progresses) Require(segment, "progresses").SetActive(false);
    for (const Weak<GameObject>& segment : progresses) FilledMark(Require(segment, "progresses")).SetActive(false);

    // A damaged store may hold a negative step or more progress than the step has: both are read
    // clamped to their range, so that the bar goes on filling and unlocking.
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    const int acc = std::max(0, store.GetInt(stored_keys::kLastAcc, 0));
    // One gap per step: a step index past the last gap means all is unlocked, and nothing more is
    // written to the store.
    if (acc >= static_cast<int>(levelwiseGaps.size())) {
        ShowCompleted();
        return;
    }
    const int gap = RequireAt(levelwiseGaps, acc, "levelwiseGaps");
    // With a gap of 3, stored values 0, 1 and 2 show 1, 2 and 3 filled marks; a stored 3 gives 4,
    // which is gap + 1 and unlocks.
    const int prog = std::clamp(store.GetInt(stored_keys::kLastProg, 0), 0, gap) + 1;
    store.SetInt(stored_keys::kLastProg, prog);
    if (prog == gap + 1) {
        IncrementAcc(acc);
        return;
    }
    for (int i = 0; i < gap; ++i) Require(RequireAt(progresses, i, "progresses"), "progresses").SetActive(true);
    for (int i = 0; i < prog; ++i) FilledMark(Require(RequireAt(progresses, i, "progresses"), "progresses")).SetActive(true);
    Require(leftImage, "leftImage").sprite = RequireAt(progressDisplays, acc, "progressDisplays").DisplaySprite();
    // The last step reads one entry past its own index, so progressDisplays needs at least one
    // entry more than levelwiseGaps.
    Require(rightImage, "rightImage").sprite = RequireAt(progressDisplays, acc + 1, "progressDisplays").DisplaySprite();
}

void StartUnlockController::ShowCompleted() {
    if (!levelwiseGaps.empty()) {
        // The finished track is drawn with the length of the last step, every mark filled.
        const int gap = levelwiseGaps.back();
        for (int i = 0; i < gap; ++i) {
            GameObject& segment = Require(RequireAt(progresses, i, "progresses"), "progresses");
            segment.SetActive(true);
            FilledMark(segment).SetActive(true);
        }
    }
    if (progressDisplays.empty()) return;
    const Sprite& last = progressDisplays.back().DisplaySprite();
    Require(leftImage, "leftImage").sprite = last;
    Require(rightImage, "rightImage").sprite = last;
}

void StartUnlockController::IncrementAcc(int a) {
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    store.SetInt(stored_keys::kLastAcc, a + 1);
    store.SetInt(stored_keys::kLastProg, 0);
    // Must come before SetupPopup, because setup hides the popup. It also counts one towards the
    // new step, which so opens with one mark filled unless its gap is 0. The recursion ends
    // because the step index grows until the gaps run out.
    SetupProgress();
    SetupPopup(a);
}

void StartUnlockController::SetupPopup(int lastAcc) {
    // Shown before the routine starts: its loop runs only while the popup is active in the
    // hierarchy.
    Require(popupGO, "popupGO").SetActive(true);
    const Displays& unlocked = RequireAt(progressDisplays, lastAcc + 1, "progressDisplays");
    Require(popupDisplayImage, "popupDisplayImage").sprite = unlocked.DisplaySprite();
    Require(popupNameText, "popupNameText").text = unlocked.Name() + kUnlockedSuffix;
    StartRoutine(RotateAwardImage());
}

Routine StartUnlockController::RotateAwardImage() {
    while (Require(popupGO, "popupGO").ActiveInHierarchy()) {
        TurnLocalZ(Require(popupAwardGO, "popupAwardGO").transform, GetWorld().time.deltaTime * awardRotationSpeed);
        co_await NextFrame();
    }
}

// Hiding the popup also ends RotateAwardImage, whose loop condition then fails.
void StartUnlockController::PopupClaimButton() { Require(popupGO, "popupGO").SetActive(false); }

}  // namespace twinhand
