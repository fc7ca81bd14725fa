/*
 * Plays the object's FeedbackCue when LateUpdate finds a different parent from the one last
 * recorded, first in Start.
 */
#include "audio/hand_over_cue.h"

#include "audio/feedback_cue.h"
#include "platform/core/game_object.h"

namespace twinhand {

void HandOverCue::Start() { holder_ = GetTransform().Parent(); }

void HandOverCue::LateUpdate() {
    const Transform* now = GetTransform().Parent();
    if (now == holder_) return;
    holder_ = now;
    if (FeedbackCue* cue = Object().GetComponent<FeedbackCue>()) cue->Play();
}

}  // namespace twinhand
