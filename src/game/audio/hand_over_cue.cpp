/*
 * Compares the object's parent with the one last seen and plays its cue when they differ.
 */
#include "game/audio/hand_over_cue.h"

#include "engine/core/game_object.h"
#include "game/audio/feedback_cue.h"

namespace twinhand {

void HandOverCue::Start() { holder_ = GetTransform().Parent(); }

void HandOverCue::LateUpdate() {
    const Transform* now = GetTransform().Parent();
    if (now == holder_) return;
    // Remembered before playing, so one change plays once; losing the parent altogether counts as
    // a change too.
    holder_ = now;
    if (FeedbackCue* cue = Object().GetComponent<FeedbackCue>()) cue->Play();
}

}  // namespace twinhand
