/*
 * Moves the unlock bar on by one mark each time the component starts, and opens a popup when a
 * step is complete. SetupProgress reads the step and its progress from the store, adds one and
 * draws the bar. If the step was already full it calls IncrementAcc instead, which stores the next
 * step, runs SetupProgress again to draw it and then opens the popup. Once the steps run out,
 * ShowCompleted draws a full bar.
 */
#include "game/ui/start_unlock_controller.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/stored_keys.h"
#include "game/ui/ui_motion.h"

namespace twinhand {

namespace {

constexpr const char* kUnlockedSuffix = "!";

// The mark is the segment's first child, so any other child has to come after it.
GameObject& FilledMark(GameObject& segment) {
    if (segment.transform.ChildCount() == 0)
        RaiseFault("segment '" + segment.Path() + "' of 'progresses' has no child to serve as its filled mark");
    return segment.transform.Child(0).Object();
}

}  // namespace

void StartUnlockController::Start() { SetupProgress(); }

void StartUnlockController::SetupProgress() {
    Require(popupGO, "popupGO").SetActive(false);
    // Everything is switched off first because the code below only switches on what the current
    // step needs.
    for (const Weak<GameObject>& segment : progresses) Require(segment, "progresses").SetActive(false);
    for (const Weak<GameObject>& segment : progresses) FilledMark(Require(segment, "progresses")).SetActive(false);

    // A damaged store may hold a negative step or more progress than the step has: both are read
    // clamped to their range, so that the bar goes on filling and unlocking.
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    const int acc = std::max(0, store.GetInt(stored_keys::kLastAcc, 0));
    if (acc >= static_cast<int>(levelwiseGaps.size())) {
        ShowCompleted();
        return;
    }
    const int gap = RequireAt(levelwiseGaps, acc, "levelwiseGaps");
    // With a gap of 3, stored values 0, 1 and 2 light 1, 2 and 3 marks. A stored 3 gives 4, which
    // is gap + 1: the full bar has been shown once, and this start unlocks the item.
    const int prog = std::clamp(store.GetInt(stored_keys::kLastProg, 0), 0, gap) + 1;
    store.SetInt(stored_keys::kLastProg, prog);
    if (prog == gap + 1) {
        IncrementAcc(acc);
        return;
    }
    for (int i = 0; i < gap; ++i) Require(RequireAt(progresses, i, "progresses"), "progresses").SetActive(true);
    CentreSegments(gap);
    for (int i = 0; i < prog; ++i)
        FilledMark(Require(RequireAt(progresses, i, "progresses"), "progresses")).SetActive(true);
    Require(leftImage, "leftImage").sprite = RequireAt(progressDisplays, acc, "progressDisplays").DisplaySprite();
    // The item being worked towards is acc + 1, the same one SetupPopup announces when the step
    // completes.
    Require(rightImage, "rightImage").sprite = RequireAt(progressDisplays, acc + 1, "progressDisplays").DisplaySprite();
}

void StartUnlockController::ShowCompleted() {
    if (!levelwiseGaps.empty()) {
        const int gap = levelwiseGaps.back();
        for (int i = 0; i < gap; ++i) {
            GameObject& segment = Require(RequireAt(progresses, i, "progresses"), "progresses");
            segment.SetActive(true);
            FilledMark(segment).SetActive(true);
        }
        CentreSegments(gap);
    }
    if (progressDisplays.empty()) return;
    const Sprite& last = progressDisplays.back().DisplaySprite();
    Image& left = Require(leftImage, "leftImage");
    Image& right = Require(rightImage, "rightImage");
    left.sprite = last;
    // Nothing is left to unlock: no silhouette of a next item.
    right.sprite = completeSprite.name.empty() ? last : completeSprite;
    right.color = left.color;
}

// Spreads the first count segments evenly about the authored middle. The measuring happens once,
// since later calls would otherwise measure positions this method has already changed.
void StartUnlockController::CentreSegments(int count) {
    if (!measured_) {
        // The authored layout, before any segment is moved: its middle and its step.
        measured_ = true;
        float sum = 0;
        for (const Weak<GameObject>& segment : progresses)
            sum += Require(segment, "progresses").transform.LocalPosition().x;
        barCentre_ = progresses.empty() ? 0 : sum / static_cast<float>(progresses.size());
        if (progresses.size() >= 2)
            segmentSpacing_ = Require(progresses[1], "progresses").transform.LocalPosition().x -
                              Require(progresses[0], "progresses").transform.LocalPosition().x;
    }
    for (int i = 0; i < count && i < static_cast<int>(progresses.size()); ++i) {
        Transform& t = Require(progresses[static_cast<size_t>(i)], "progresses").transform;
        Vec3 p = t.LocalPosition();
        // With a centre of 0 and a spacing of 40, three segments land at -40, 0 and 40, and two at
        // -20 and 20. A single segment sits on the centre whatever the spacing.
        p.x = barCentre_ + (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * segmentSpacing_;
        t.SetLocalPosition(p);
    }
}

void StartUnlockController::IncrementAcc(int a) {
    SettingsStore& store = GetWorld().Get<SettingsStore>();
    {
        // Both writes belong to one SettingsChanges, whose scope ends before SetupProgress reads
        // the store again.
        SettingsChanges step(store);
        store.SetInt(stored_keys::kLastAcc, a + 1);
        store.SetInt(stored_keys::kLastProg, 0);
    }
    SetupProgress();
    // Must follow SetupProgress, which hides the popup. It gets the old step, so lastAcc + 1 is
    // the item just unlocked.
    SetupPopup(a);
}

void StartUnlockController::SetupPopup(int lastAcc) {
    Require(popupGO, "popupGO").SetActive(true);
    const Displays& unlocked = RequireAt(progressDisplays, lastAcc + 1, "progressDisplays");
    Require(popupDisplayImage, "popupDisplayImage").sprite = unlocked.DisplaySprite();
    Require(popupNameText, "popupNameText").text = unlocked.Name() + kUnlockedSuffix;
    StartRoutine(RotateAwardImage());
}

Routine StartUnlockController::RotateAwardImage() {
    // Hiding the popup is what ends this routine, so PopupClaimButton has nothing to stop itself.
    while (Require(popupGO, "popupGO").ActiveInHierarchy()) {
        TurnLocalZ(Require(popupAwardGO, "popupAwardGO").transform, GetWorld().time.deltaTime * awardRotationSpeed);
        co_await NextFrame();
    }
}

void StartUnlockController::PopupClaimButton() { Require(popupGO, "popupGO").SetActive(false); }

}  // namespace twinhand
