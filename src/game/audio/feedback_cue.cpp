#include "game/audio/feedback_cue.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/flow/game_manager.h"

namespace twinhand {

void FeedbackCue::OnEnable() {
    if (when == CueMoment::OnEnable) Play();
}

void FeedbackCue::OnDisable() {
    if (when == CueMoment::OnDisable) Play();
}

void FeedbackCue::OnTriggerEnter(Collider& other) {
    if (when == CueMoment::OnTouch && other.Object().CompareTag(touchTag)) Play();
}

void FeedbackCue::Play() {
    // Without a game manager (a scene being torn down, a bare test scene) there is no toggle to
    // honour, so nothing plays.
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (!sound.empty()) game->PlaySound(sound);
    if (vibrate > 0) game->VibrateWithAmountAs(vibrate);
    if (vibrate > 0 && pattern.size() >= 2) StartRoutine(RestOfPattern());
}

Routine FeedbackCue::RestOfPattern() {
    // Each wait covers the pulse before it, then the pause: a pulse is never cut short by the next.
    int previous = vibrate;
    for (size_t i = 0; i + 1 < pattern.size(); i += 2) {
        co_await Seconds(static_cast<float>(previous + pattern[i]) / 1000.0f);
        GameManager* game = GameManager::Instance.Get();
        if (!game) co_return;
        previous = pattern[i + 1];
        if (previous > 0) game->VibrateWithAmountAs(previous);
    }
}

}  // namespace twinhand
