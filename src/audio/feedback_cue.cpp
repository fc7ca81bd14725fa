#include "audio/feedback_cue.h"

#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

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
}

}  // namespace twinhand
